#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "game/rules/grid.h"

namespace game {

// The text of an empty cell.
inline constexpr std::string_view kEmptyCell = "   ";

// The player's starting ship: a Minigun above the base and a Triple fire on each side.
ShipGrid default_player_ship();

// The part code of a cell code: its type letter and level digit ("A2^" -> "A2").
std::string part_code(std::string_view cell);

// The two readings of a cell code's level digit (character 1); they agree on every
// valid code. parse_level_digit answers 0 for a non-digit, level_digit_value -1.
int parse_level_digit(std::string_view cell);
int level_digit_value(std::string_view cell);

// Rotation in degrees (counter-clockwise) for a direction mark: "^" 0, ">" -90, "V" 180,
// "<" 90, anything else 0.
int get_angle(std::string_view partDir);

// The (row, column) of the first cell in row order whose text holds "o" or "O"; (0, 0)
// when there is none. shipType is not used; the battle passes the ship's name.
std::pair<int, int> get_ShipBase(std::string_view shipType, const ShipGrid& ShipParts);
std::pair<int, int> get_ShipBase(std::string_view shipType, const EnemyShipGrid& ShipParts);

}  // namespace game
