#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace engine {

// A simple polygon in local units (either winding). Convex polygons of up to 8 points are one
// shape; others are split into triangles.
class PolygonCollider : public ComponentOf<PolygonCollider, Collider> {
 public:
  PolygonCollider() = default;
  explicit PolygonCollider(std::vector<Vec2> points) : points_(std::move(points)) {}
  const std::vector<Vec2>& points() const { return points_; }
  void set_points(std::vector<Vec2> points) {
    points_ = std::move(points);
    changed();
  }

  void make_shapes(const Mapper& m, std::vector<ShapePiece>& out) const override;
  void signature(std::vector<float>& out) const override;
  bool signature_is(const std::vector<float>& numbers) const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace engine
