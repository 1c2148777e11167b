/*
 * Decides from its arguments alone whether a fight may open and whether an asteroid comes.
 */
#include "game/battle/fight_start_rules.h"

namespace game {

std::optional<std::string> fight_refusal(bool game_started, int level, int level_last) {
  if (!game_started) return "Fight not opened: the game was not started from the level select";
  // Both ends are allowed: with level_last 10, levels 1 and 10 pass, 0 and 11 are refused.
  if (level < 1 || level > level_last)
    return "Fight not opened: there is no level " + std::to_string(level) + " (levels 1 to " +
           std::to_string(level_last) + ")";
  return std::nullopt;
}

bool asteroid_comes(int roll, int astroid_shown_percentage) {
  return roll < astroid_shown_percentage;
}

}  // namespace game
