#include "game/battle/prize_rules.h"

#include "engine/core/random.h"
#include "game/rules/global_variables.h"
#include "game/rules/object_names.h"

namespace game {

int roll_prize() {
  return engine::Random::range(1, 99);
}

bool prize_drops(std::string_view rarity, int roll) {
  auto found = GlobalVariables::prise_rarity_percent.find(std::string(rarity));
  if (found == GlobalVariables::prise_rarity_percent.end()) return false;
  return found->second >= static_cast<float>(roll);
}

std::string rarity_of_code(std::string_view part_code) {
  if (part_code.empty()) return "";
  int level =
      part_code.size() > 1 && part_code[1] >= '0' && part_code[1] <= '9' ? part_code[1] - '0' : -1;
  return GlobalVariables::getPriseRarity(part_code.substr(0, 1), level);
}

std::optional<std::string> collected_cell_code(std::string_view prize_name) {
  std::optional<std::string> code = prize_cell_code(prize_name);
  // Only a part code may enter the storage, which the editor reads back.
  if (!code || (*code)[1] < '0' || (*code)[1] > '9') return std::nullopt;
  return code;
}

int prize_gravity_scale(int screen_height) {
  return screen_height / 50;
}

}  // namespace game
