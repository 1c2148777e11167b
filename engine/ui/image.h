#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// A picture drawn over its object's rectangle (or `size`, for objects without one), tinted
// by `color`. Disabled = hidden. Without a picture it is a plain rectangle of `color`.
class Image : public ComponentOf<Image> {
 public:
  std::string picture;  // resource path, "images/A2"
  Color color = Color::white();
  bool raycast_target = true;  // catches pointer hits
  Vec2 size{100, 100};         // drawn size of an object without a rectangle
  bool preserve_aspect = false;
  // The fill of a bar (a health bar): its horizontal scale is how full the bar is, so at zero
  // or below it draws nothing, where any other picture would be drawn mirrored.
  bool bar_fill = false;

  // The look a control gives its image (pressed, disabled); multiplied into `color`.
  Color control_tint = Color::white();
  // A flash of light over the picture (0 none, 1 the picture added onto itself at full
  // strength, nearly white): a hit. Whoever sets it lets it fade.
  float flash = 0;

  Image() = default;
  explicit Image(std::string picture_path, Color c = Color::white())
      : picture(std::move(picture_path)), color(c) {}
};

}  // namespace engine
