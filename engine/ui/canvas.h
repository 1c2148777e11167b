#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Object;

// The root of an interface. Its scale factor relates screen units to interface units: a
// pointer movement divided by it is a movement in the interface's own units. It follows the
// screen's size against the reference resolution, mixing width and height by `match`
// (0 width, 1 height), as interfaces laid out for one screen size scale to another.
class Canvas : public ComponentOf<Canvas> {
 public:
  Vec2 reference_resolution{1080, 1920};
  float match = 0.5f;
  // A canvas below the top that overrides sorting draws, and catches hits, above everything
  // without it, by ascending order (a drop-down's open list uses this).
  bool override_sorting = false;
  int sorting_order = 0;

  float scale_factor() const;
  // Output pixels per interface unit at the present window size.
  float pixel_scale() const;

  // The nearest canvas on the object or its parents, null when none.
  static Canvas* of(Object* object);
};

}  // namespace engine
