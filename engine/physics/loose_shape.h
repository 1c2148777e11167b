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
};

struct LooseShapes {
  std::vector<LooseShape> pieces;
};

}  // namespace engine
