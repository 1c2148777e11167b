/*
 * Works out an interface rectangle's size afresh on each call, recursing up through parents'
 * rectangles, then places it around the pivot.
 */
#include "engine/core/rect_transform.h"

#include <algorithm>

#include "engine/core/object.h"

namespace engine {

Vec2 RectTransform::rect_size() const {
  Object* parent = owner_->parent_;
  // Without a parent rectangle the anchors add nothing.
  Vec2 parent_size = parent && parent->rect_ ? parent->rect_->rect_size() : Vec2{};
  return size + (anchor_max - anchor_min).scaled(parent_size);
}

Rect RectTransform::local_rect() const {
  Vec2 s = rect_size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect RectTransform::world_rect() const {
  Rect r = local_rect();
  // All four corners, since rotation can make any of them the extreme.
  Vec2 corners[4] = {owner_->transform_point(r.min()), owner_->transform_point({r.x + r.w, r.y}),
                     owner_->transform_point({r.x, r.y + r.h}), owner_->transform_point(r.max())};
  Vec2 lo = corners[0], hi = corners[0];
  for (Vec2 c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void RectTransform::set_size(float w, float h) {
  // The anchors' share: under a 200-wide parent, anchors 0 to 1 give 200, so w = 150 stores -50.
  Vec2 stretched = rect_size() - size;
  size = Vec2{w, h} - stretched;
}

void RectTransform::stretch_to_parent() {
  anchor_min = {0, 0};
  anchor_max = {1, 1};
  size = {0, 0};
  anchored_position = {0, 0};
}

}  // namespace engine
