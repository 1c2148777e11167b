/*
 * Decides whether a destroyed part leaves a prize: the roll is weighed against the rarity of its
 * type and level, and only a winning roll has the code parsed. A code that does not parse releases
 * nothing.
 */
#include "game/battle/prize_roll.h"

#include "engine/core/object.h"
#include "game/battle/global_functions.h"
#include "game/battle/prize_rules.h"
#include "game/rules/cell_code.h"
#include "game/rules/global_variables.h"

namespace game {

void prize_roll(globalFunctions& gf, const engine::Object& part, const std::string& type, int level,
                const std::string& code) {
  const int r = roll_prize();
  if (!prize_drops(GlobalVariables::getPriseRarity(type, level), r)) return;
  if (const std::optional<PartCode> part_code = PartCode::of_entry(code))
    gf.relese_part(part.name(), part.position(), part_code->text());
}

}  // namespace game
