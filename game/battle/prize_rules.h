#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// The prize roll: a whole number from 1 to 99, all equally likely.
int roll_prize();

// Whether a part of the given rarity drops its prize on this roll: the rarity's drop
// percentage is at least the roll. A rarity without a percentage never drops.
bool prize_drops(std::string_view rarity, int roll);

// The rarity of a part code ("B2"): of its type letter and the numeric value of its level.
std::string rarity_of_code(std::string_view part_code);

// The cell code a collected prize adds to the fight's storage: the part code of the second
// "_"-piece of the prize's name, pointing up (Enemy_S3>_4-0 gives S3^, Astroid_D1^ gives
// D1^). Absent when the name holds no part code.
std::optional<std::string> collected_cell_code(std::string_view prize_name);

// Gravity scale of a falling prize for a screen height in pixels, in whole-number division.
int prize_gravity_scale(int screen_height);

}  // namespace game
