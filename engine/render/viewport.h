#pragma once

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

// Fits the reference screen (1080 x 1920 logical pixels) into the output, keeping its
// shape: bars left and right or above and below. Screen points (logical pixels) and output
// pixels both have their origin at the top left with y down.
struct Viewport {
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;

  float scale = 1;  // output pixels per logical pixel
  float offset_x = 0, offset_y = 0;
  int output_width = 1080, output_height = 1920;

  static Viewport fit(int output_width, int output_height);

  Vec2 to_output(Vec2 screen) const {
    return {offset_x + screen.x * scale, offset_y + screen.y * scale};
  }
  Vec2 to_screen(Vec2 output) const {
    return {(output.x - offset_x) / scale, (output.y - offset_y) / scale};
  }
  // The reference screen's area in output pixels.
  PixelRect area() const {
    return {offset_x, offset_y, kReferenceWidth * scale, kReferenceHeight * scale};
  }
};

}  // namespace engine
