#pragma once

#include <array>

#include "engine/core/math.h"

namespace engine {

class Object;

// An interface object's rectangle in its own local space (the pivot at the origin); for an
// object without a rectangle, `fallback` centred on the origin.
Rect local_rect(const Object* object, Vec2 fallback = {0, 0});
// The four corners of the local rectangle in world space: bottom left, bottom right, top
// right, top left.
std::array<Vec2, 4> world_corners(const Object* object, Vec2 fallback = {0, 0});
bool local_rect_contains(const Rect& r, Vec2 p);

}  // namespace engine
