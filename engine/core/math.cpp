/*
 * Converts float colour channels to bytes, clamping to 0..1 and rounding to nearest: 0.5 gives
 * 128.
 */
#include "engine/core/math.h"

#include <algorithm>

namespace engine {

Color Color::from_floats(float r, float g, float b, float a) {
  auto byte = [](float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return {byte(r), byte(g), byte(b), byte(a)};
}

}  // namespace engine
