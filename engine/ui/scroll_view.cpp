#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_geometry.h"

namespace engine {

void ScrollView::start() {
  clamp();
}

Rect ScrollView::content_bounds() const {
  Object* c = content.get();
  if (!c) return {};
  auto corners = world_corners(c);
  const Vec2 first = object()->inverse_transform_point(corners[0]);
  float x0 = first.x, y0 = first.y, x1 = first.x, y1 = first.y;
  for (Vec2 w : corners) {
    Vec2 p = object()->inverse_transform_point(w);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void ScrollView::move_content(Vec2 delta) {
  Object* c = content.get();
  if (!c || !c->rect()) return;
  Object* parent = c->parent();
  Vec2 w0 = object()->transform_point({0, 0});
  Vec2 w1 = object()->transform_point(delta);
  Vec2 p0 = parent ? parent->inverse_transform_point(w0) : w0;
  Vec2 p1 = parent ? parent->inverse_transform_point(w1) : w1;
  c->rect()->anchored_position = c->rect()->anchored_position + (p1 - p0);
}

void ScrollView::clamp() {
  Object* c = content.get();
  if (!c) return;
  Rect view = local_rect(object());
  Rect b = content_bounds();
  Vec2 offset{0, 0};
  if (b.w <= view.w) {
    offset.x = view.x - b.x;
  } else if (b.x > view.x) {
    offset.x = view.x - b.x;
  } else if (b.x + b.w < view.x + view.w) {
    offset.x = view.x + view.w - (b.x + b.w);
  }
  float top = view.y + view.h, btop = b.y + b.h;
  if (b.h <= view.h) {
    offset.y = top - btop;
  } else if (btop < top) {
    offset.y = top - btop;
  } else if (b.y > view.y) {
    offset.y = view.y - b.y;
  }
  if (offset.x != 0 || offset.y != 0) move_content(offset);
}

void ScrollView::scroll_by(Vec2 screen_delta) {
  // Far past any content, and a number the conversion below keeps finite.
  constexpr float kFarthest = 1e6f;
  for (float* d : {&screen_delta.x, &screen_delta.y})
    *d = std::isnan(*d) ? 0 : std::clamp(*d, -kFarthest, kFarthest);
  Vec2 world = screen_delta * object()->scene().camera().units_per_pixel();
  Vec2 local = object()->inverse_transform_point(object()->transform_point({0, 0}) + world) -
               object()->inverse_transform_point(object()->transform_point({0, 0}));
  // inverse_transform_point of the world origin shift gives the movement in local units.
  if (!horizontal) local.x = 0;
  if (!vertical) local.y = 0;
  // No further than to the content's edge: moved far out first, the content could not come
  // back, as the small numbers of its place would be lost beside the large ones.
  const Rect view = local_rect(object());
  const Rect b = content_bounds();
  local.x = std::clamp(local.x, std::min(0.0f, view.x + view.w - (b.x + b.w)),
                       std::max(0.0f, view.x - b.x));
  local.y = std::clamp(local.y, std::min(0.0f, view.y + view.h - (b.y + b.h)),
                       std::max(0.0f, view.y - b.y));
  move_content(local);
  clamp();
}

float ScrollView::vertical_normalized_position() const {
  Rect view = local_rect(object());
  Rect b = content_bounds();
  if (b.h <= view.h) return 1;
  float over = (b.y + b.h) - (view.y + view.h);  // how far the top has moved past the view's
  return std::clamp(1 - over / (b.h - view.h), 0.0f, 1.0f);
}

void ScrollView::set_vertical_normalized_position(float position) {
  Rect view = local_rect(object());
  Rect b = content_bounds();
  if (b.h <= view.h) return;
  float over = (1 - std::clamp(position, 0.0f, 1.0f)) * (b.h - view.h);
  float now = (b.y + b.h) - (view.y + view.h);
  move_content({0, over - now});
  clamp();
}

void ScrollView::on_begin_drag(PointerEventData&) {
  dragging_ = true;
}
void ScrollView::on_drag(PointerEventData& event) {
  scroll_by(event.delta);
}
void ScrollView::on_end_drag(PointerEventData&) {
  dragging_ = false;
}
void ScrollView::on_scroll(PointerEventData& event) {
  // Wheel away from the player shows what is above.
  scroll_by({0, -event.scroll * scroll_sensitivity});
}

}  // namespace engine
