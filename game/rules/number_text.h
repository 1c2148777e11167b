#pragma once

#include <string>

namespace game {

// A number as the game shows it: the shortest decimal text that reads back as the same
// 32-bit float ("4.5", "19", "31.2").
std::string float_text(float value);

// Rounds to the nearest whole number, halves to the even neighbour (12.5 -> 12, 37.5 -> 38).
float round_half_even(float value);

}  // namespace game
