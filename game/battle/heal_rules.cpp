/*
 * Holds the arithmetic of healing apart from the scene: who is in reach, what a pass adds and when
 * it is due. Heal keeps the timer and the grid and applies the results.
 */
#include "game/battle/heal_rules.h"

#include "game/rules/object_names.h"

namespace game {

bool heals_neighbour(int healer_i, int healer_j, std::string_view child_name) {
  if (child_name == kHealthBarName) return false;
  return heals_neighbour(healer_i, healer_j, parse_part_object_name(child_name), std::nullopt);
}

bool heals_neighbour(int healer_i, int healer_j, const PartObjectName& part,
                     const std::optional<CellCode>& code) {
  if (!part.valid || !part.position_read) return false;
  // The typed cell code wins over the one read from the name.
  const std::optional<PartCode> kind = code ? std::optional(code->part()) : part.part_code();
  if (kind && kind->definition().healer) return false;
  // A healer at row 2, column 3 reaches rows 1 to 3 and columns 2 to 4.
  return part.y >= healer_i - 1 && part.y <= healer_i + 1 && part.x >= healer_j - 1 &&
         part.x <= healer_j + 1;
}

HealStep heal_step(int current, int max) {
  HealStep step{current, current, false};
  if (current >= max) return step;
  step.value = current + kHealAmount;
  step.stored = step.value;
  if (step.value >= max) {
    step.stored = max;
    step.full = true;
  }
  return step;
}

bool heal_timer_step(float& timer, float frame_time) {
  timer += frame_time;
  if (!(timer > 1.0f)) return false;
  timer = 0;
  return true;
}

}  // namespace game
