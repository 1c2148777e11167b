#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A circle around the object's origin plus `offset`; the radius grows with the larger scale.
class CircleCollider : public ComponentOf<CircleCollider, Collider> {
 public:
  CircleCollider() = default;
  explicit CircleCollider(float radius) : radius_(radius) {}
  float radius() const { return radius_; }
  void set_radius(float radius) {
    radius_ = radius;
    changed();
  }

  void make_shapes(const Mapper& m, std::vector<ShapePiece>& out) const override;
  void signature(std::vector<float>& out) const override;
  bool signature_is(const std::vector<float>& numbers) const override;

 private:
  float radius_ = 50;
};

}  // namespace engine
