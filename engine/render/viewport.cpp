/*
 * Scales by the tighter axis and splits the leftover into equal bars.
 */
#include "engine/render/viewport.h"

#include <algorithm>

namespace engine {

Viewport Viewport::fit(int output_width, int output_height) {
  Viewport v;
  // At least 1, since to_screen divides by the scale.
  v.output_width = std::max(output_width, 1);
  v.output_height = std::max(output_height, 1);
  // 1080 x 2400 gives scale min(1, 1.25) = 1 and offset_y (2400 - 1920) / 2 = 240.
  v.scale = std::min(v.output_width / kReferenceWidth, v.output_height / kReferenceHeight);
  v.offset_x = (v.output_width - kReferenceWidth * v.scale) / 2;
  v.offset_y = (v.output_height - kReferenceHeight * v.scale) / 2;
  return v;
}

}  // namespace engine
