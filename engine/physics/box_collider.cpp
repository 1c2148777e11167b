/*
 * Describes a box to the physics as one four-cornered polygon, along with the numbers that reveal
 * a change of its size or offset.
 */
#include "engine/physics/box_collider.h"

namespace engine {

void BoxCollider::make_shapes(const Mapper& m, std::vector<ShapePiece>& out) const {
  Vec2 h = size_ / 2;
  ShapePiece p;
  // Corners run counter-clockwise in local units: a size of 100 by 100 starts at (-50, -50) from
  // the offset.
  p.points[0] = m(offset() + Vec2{-h.x, -h.y});
  p.points[1] = m(offset() + Vec2{h.x, -h.y});
  p.points[2] = m(offset() + Vec2{h.x, h.y});
  p.points[3] = m(offset() + Vec2{-h.x, h.y});
  p.count = 4;
  out.push_back(p);
}

void BoxCollider::signature(std::vector<float>& out) const {
  out.insert(out.end(), {size_.x, size_.y, offset().x, offset().y});
}

bool BoxCollider::signature_is(const std::vector<float>& numbers) const {
  return numbers.size() == 4 && numbers[0] == size_.x && numbers[1] == size_.y &&
         numbers[2] == offset().x && numbers[3] == offset().y;
}

}  // namespace engine
