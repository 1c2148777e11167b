#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <cstring>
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
    if (!turned_known || turned_by.s != xf.q.s || turned_by.c != xf.q.c) turn(xf.q);
    return bounds_at(xf.p, polygon.m_radius);
  }
  // The box it swept from `before` to `now` (into `box`), as the two boxes combined.
  // `same_turn`: the two rotations are the same bits (a body that did not turn), so the shape
  // is turned once for both: a circle's centre turned is kept as a polygon's corners are (the
  // same bits while the rotation's bits stay), and each box is its bounds moved by the
  // position, in the order of operations b2Shape::ComputeAABB takes. `at_rest`: the two poses
  // are the same bits, and so are the two boxes.
  [[gnu::always_inline]] void sweep_box(const b2Transform& before, const b2Transform& now,
                                        bool same_turn, bool at_rest) {
    if (!same_turn) {
      box.Combine(box_at(before), box_at(now));
      return;
    }
    float r;
    if (is_circle) {
      if (!circle_turned_known || std::memcmp(&circle_turned_by, &now.q, sizeof now.q) != 0) {
        turned_lower = turned_upper = b2Mul(now.q, circle.m_p);
        circle_turned_by = now.q;
        circle_turned_known = true;
      }
      r = circle.m_radius;
    } else {
      if (!turned_known || turned_by.s != now.q.s || turned_by.c != now.q.c) turn(now.q);
      r = polygon.m_radius;
    }
    // The bounds moved by the lesser and the greater of the two positions on each axis: the
    // two boxes combined, since a rounded sum never falls as what is added grows (and two sums
    // that come out equal are the same bits).
    const b2Vec2 lower = at_rest ? now.p : b2Min(before.p, now.p);
    const b2Vec2 upper = at_rest ? now.p : b2Max(before.p, now.p);
    box.lowerBound = {(turned_lower.x + lower.x) - r, (turned_lower.y + lower.y) - r};
    box.upperBound = {(turned_upper.x + upper.x) + r, (turned_upper.y + upper.y) + r};
  }
  b2Rot turned_by;
  b2Vec2 turned_lower, turned_upper;
  bool turned_known = false;
  b2Rot circle_turned_by;
  bool circle_turned_known = false;

 private:
  void turn(const b2Rot& q) {
    for (int32 i = 0; i < polygon.m_count; ++i) {
      const b2Vec2& v = polygon.m_vertices[i];
      const b2Vec2 t{q.c * v.x - q.s * v.y, q.s * v.x + q.c * v.y};
      turned_lower = i == 0 ? t : b2Min(turned_lower, t);
      turned_upper = i == 0 ? t : b2Max(turned_upper, t);
    }
    turned_by = q;
    turned_known = true;
  }
  b2AABB bounds_at(const b2Vec2& p, float r) const {
    b2AABB out;
    out.lowerBound = {(turned_lower.x + p.x) - r, (turned_lower.y + p.y) - r};
    out.upperBound = {(turned_upper.x + p.x) + r, (turned_upper.y + p.y) + r};
    return out;
  }
};

struct LooseShapes {
  std::vector<LooseShape> pieces;
};

}  // namespace engine
