/*
 * Works out an interface object's rectangle around its pivot and carries it into world space.
 */
#include "engine/ui/rect_geometry.h"

#include "engine/core/object.h"

namespace engine {

Rect local_rect(const Object* object, Vec2 fallback) {
  if (const RectTransform* r = object->rect()) {
    float w = r->width(), h = r->height();
    // A pivot of (0.5, 0) in a 200 by 50 rectangle gives x -100, y 0.
    return {-r->pivot.x * w, -r->pivot.y * h, w, h};
  }
  return {-fallback.x / 2, -fallback.y / 2, fallback.x, fallback.y};
}

std::array<Vec2, 4> world_corners(const Object* object, Vec2 fallback) {
  Rect r = local_rect(object, fallback);
  // Each corner is transformed separately, so a turned object keeps its true outline.
  return {object->transform_point({r.x, r.y}), object->transform_point({r.x + r.w, r.y}),
          object->transform_point({r.x + r.w, r.y + r.h}),
          object->transform_point({r.x, r.y + r.h})};
}

bool local_rect_contains(const Rect& r, Vec2 p) {
  return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

}  // namespace engine
