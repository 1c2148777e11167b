/*
 * Scales a bar by the points left: 30 of 120 at size 2 gives 0.5.
 */
#include "game/battle/health_bar_rules.h"

namespace game {

float health_bar_fill(int current, int full, float size) {
  if (full <= 0 || current <= 0) return 0.0f;
  return static_cast<float>(current) / static_cast<float>(full) * size;
}

}  // namespace game
