#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <vector>

namespace engine {

// A piece of a collider's shape kept out of Box2D's broadphase, in its body's frame (see
// Collider::Link::loose), with the box it swept in the last physics step, in the world.
struct LooseShape {
  bool is_circle = false;
  b2CircleShape circle;
  b2PolygonShape polygon;
  b2AABB box;
  const b2Shape* shape() const {
    return is_circle ? static_cast<const b2Shape*>(&circle) : static_cast<const b2Shape*>(&polygon);
  }
  // The box of the shape under `xf`, as b2Shape::ComputeAABB makes it. A polygon's corners
  // turned by the rotation are kept while the rotation stays: the box is then their bounds
  // moved by the position (rounding keeps the order of sums, so the bounds come out the same).
  b2AABB box_at(const b2Transform& xf) {
    b2AABB out;
    if (is_circle) {
      circle.ComputeAABB(&out, xf, 0);
      return out;
    }
    if (!turned_known || turned_by.s != xf.q.s || turned_by.c != xf.q.c) {
      for (int32 i = 0; i < polygon.m_count; ++i) {
        const b2Vec2& v = polygon.m_vertices[i];
        const b2Vec2 t{xf.q.c * v.x - xf.q.s * v.y, xf.q.s * v.x + xf.q.c * v.y};
        turned_lower = i == 0 ? t : b2Min(turned_lower, t);
        turned_upper = i == 0 ? t : b2Max(turned_upper, t);
      }
      turned_by = xf.q;
      turned_known = true;
    }
    const b2Vec2 r(polygon.m_radius, polygon.m_radius);
    out.lowerBound = b2Vec2{turned_lower.x + xf.p.x, turned_lower.y + xf.p.y} - r;
    out.upperBound = b2Vec2{turned_upper.x + xf.p.x, turned_upper.y + xf.p.y} + r;
    return out;
  }
  b2Rot turned_by;
  b2Vec2 turned_lower, turned_upper;
  bool turned_known = false;
};

struct LooseShapes {
  std::vector<LooseShape> pieces;
};

}  // namespace engine
