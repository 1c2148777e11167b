#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A rectangle of `size` centred on the object's origin plus `offset`, in local units.
class BoxCollider : public ComponentOf<BoxCollider, Collider> {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vec2 size_) : size(size_) {}
  Vec2 size{100, 100};

  void make_shapes(const Mapper& m, std::vector<ShapePiece>& out) const override;
  void signature(std::vector<float>& out) const override;
  bool signature_is(const std::vector<float>& numbers) const override;
};

}  // namespace engine
