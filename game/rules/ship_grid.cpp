/*
 * Reads the three-character cell codes of a ship grid (type letter, level digit, direction mark)
 * and finds the ship's base. The functions keep no state and answer bad input with a fallback
 * value instead of failing.
 */
#include "game/rules/ship_grid.h"

namespace game {

ShipGrid default_player_ship() {
  ShipGrid grid(5, 5, std::string(kEmptyCell));
  // Indices are row, then column, with row 0 at the top: row 2 lies just ahead of the base in row
  // 3.
  grid(2, 2) = "A4^";
  grid(3, 1) = "A2^";
  grid(3, 2) = "o0^";
  grid(3, 3) = "A2^";
  return grid;
}

// A shorter text comes back whole, and an empty cell gives two spaces.
std::string part_code(std::string_view cell) {
  return std::string(cell.substr(0, 2));
}

int parse_level_digit(std::string_view cell) {
  if (cell.size() < 2 || cell[1] < '0' || cell[1] > '9') return 0;
  return cell[1] - '0';
}

// -1 lets a caller tell a missing digit from level 0, which parse_level_digit does not.
int level_digit_value(std::string_view cell) {
  if (cell.size() < 2 || cell[1] < '0' || cell[1] > '9') return -1;
  return cell[1] - '0';
}

int get_angle(std::string_view partDir) {
  if (partDir == "^") return 0;
  if (partDir == ">") return -90;
  if (partDir == "V") return 180;
  if (partDir == "<") return 90;
  return 0;
}

namespace {

bool is_base_text(std::string_view text) {
  return text.find('o') != std::string_view::npos || text.find('O') != std::string_view::npos;
}

}  // namespace

std::pair<int, int> get_ShipBase(std::string_view, const ShipGrid& ShipParts) {
  for (int y = 0; y < ShipParts.rows(); ++y)
    for (int x = 0; x < ShipParts.cols(); ++x)
      if (is_base_text(ShipParts(y, x))) return {y, x};
  return {0, 0};
}

// An enemy cell may be absent, so its presence is tested before its text is read.
std::pair<int, int> get_ShipBase(std::string_view, const EnemyShipGrid& ShipParts) {
  for (int y = 0; y < ShipParts.rows(); ++y)
    for (int x = 0; x < ShipParts.cols(); ++x)
      if (const auto& cell = ShipParts(y, x); cell && is_base_text(*cell)) return {y, x};
  return {0, 0};
}

}  // namespace game
