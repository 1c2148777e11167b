#pragma once

#include <optional>
#include <string>

namespace game {

// Why a fight cannot be opened: the level select was skipped, or the level number names no
// level. Absent when the fight may be built (its level file is checked when it is read).
std::optional<std::string> fight_refusal(bool game_started, int level, int level_last);

// The asteroid roll: a roll r from 1 to 99 brings an asteroid when r is strictly below the
// shown percentage (8: rolls 1 to 7, 7 times in 99).
bool asteroid_comes(int roll, int astroid_shown_percentage);

}  // namespace game
