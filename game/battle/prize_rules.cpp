/*
 * Holds the number rules of prizes and the lookups by part code and prize name, apart from any
 * scene.
 */
#include "game/battle/prize_rules.h"

#include "engine/core/random.h"
#include "game/rules/cell_code.h"
#include "game/rules/global_variables.h"
#include "game/rules/object_names.h"

namespace game {

int roll_prize() {
  return engine::Random::range(1, 99);
}

bool prize_drops(std::string_view rarity, int roll) {
  auto found = GlobalVariables::prise_rarity_percent.find(std::string(rarity));
  if (found == GlobalVariables::prise_rarity_percent.end()) return false;
  // The roll is at least 1, so a percentage of 30 drops on rolls 1 to 30, and one below 1 drops on
  // none.
  return found->second >= static_cast<float>(roll);
}

std::string rarity_of_code(std::string_view part_code) {
  const std::optional<PartCode> part = PartCode::of_entry(part_code);
  return part ? GlobalVariables::getPriseRarity(part->type(), part->level()) : std::string();
}

std::optional<std::string> collected_cell_code(std::string_view prize_name) {
  // Only a part may enter the storage, which the editor reads back: prize_cell_code reads
  // nothing else.
  return prize_cell_code(prize_name);
}

// A height of 1920 gives 38; below 50 pixels the scale is 0.
int prize_gravity_scale(int screen_height) {
  return screen_height / 50;
}

}  // namespace game
