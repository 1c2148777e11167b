#include "game/rules/number_text.h"

#include <cmath>

#include "engine/core/number_text.h"

namespace game {

std::string float_text(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return engine::shortest_text(value);
}

float round_half_even(float value) {
  if (!std::isfinite(value)) return value;
  const float down = std::floor(value);
  const float rest = value - down;
  float rounded = down;
  if (rest > 0.5f || (rest == 0.5f && std::fmod(down, 2.0f) != 0.0f)) rounded = down + 1.0f;
  // A small negative value rounds to zero, shown as "0" rather than "-0".
  return rounded == 0.0f ? 0.0f : rounded;
}

}  // namespace game
