#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A rectangle of `size` centred on the object's origin plus `offset`, in local units.
class BoxCollider : public ComponentOf<BoxCollider, Collider> {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vec2 size) : size_(size) {}
  Vec2 size() const { return size_; }
  void set_size(Vec2 size) {
    size_ = size;
    changed();
  }

  void make_shapes(const Mapper& m, std::vector<ShapePiece>& out) const override;
  void signature(std::vector<float>& out) const override;
  bool signature_is(const std::vector<float>& numbers) const override;

 private:
  Vec2 size_{100, 100};
};

}  // namespace engine
