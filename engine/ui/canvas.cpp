#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/ui/graphics.h"

namespace engine {

float Canvas::scale_factor() const {
  if (reference_resolution.x <= 0 || reference_resolution.y <= 0) return 1;
  // Mixed in log space, so that half way between double width and double height is 1.
  float w = std::log2(static_cast<float>(Screen::width()) / reference_resolution.x);
  float h = std::log2(static_cast<float>(Screen::height()) / reference_resolution.y);
  return std::exp2(w + (h - w) * match);
}

float Canvas::pixel_scale() const {
  Graphics* g = Graphics::current();
  return (g ? g->viewport().scale : 1.0f) * scale_factor();
}

Canvas* Canvas::of(Object* object) {
  for (Object* o = object; o; o = o->parent()) {
    if (auto* c = o->get_component<Canvas>()) return c;
  }
  return nullptr;
}

}  // namespace engine
