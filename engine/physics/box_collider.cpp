#include "engine/physics/box_collider.h"

namespace engine {

void BoxCollider::make_shapes(const Mapper& m, std::vector<ShapePiece>& out) const {
  Vec2 h = size / 2;
  ShapePiece p;
  p.points = {m(offset + Vec2{-h.x, -h.y}), m(offset + Vec2{h.x, -h.y}), m(offset + Vec2{h.x, h.y}),
              m(offset + Vec2{-h.x, h.y})};
  out.push_back(std::move(p));
}

void BoxCollider::signature(std::vector<float>& out) const {
  out.insert(out.end(), {size.x, size.y, offset.x, offset.y});
}

}  // namespace engine
