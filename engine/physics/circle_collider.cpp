/*
 * Describes a circle to the physics as one round piece, along with the numbers that reveal a
 * change.
 */
#include "engine/physics/circle_collider.h"

namespace engine {

void CircleCollider::make_shapes(const Mapper& m, std::vector<ShapePiece>& out) const {
  ShapePiece p;
  p.circle = true;
  p.center = m(offset());
  // A single factor scales the radius, so an unevenly scaled object still has a round shape.
  p.radius = radius_ * m.radius_scale;
  out.push_back(p);
}

void CircleCollider::signature(std::vector<float>& out) const {
  out.insert(out.end(), {radius_, offset().x, offset().y});
}

bool CircleCollider::signature_is(const std::vector<float>& numbers) const {
  return numbers.size() == 3 && numbers[0] == radius_ && numbers[1] == offset().x &&
         numbers[2] == offset().y;
}

}  // namespace engine
