/*
 * Stateless helpers for ship assembly that work on grid numbers and cell text alone.
 */
#include "game/battle/assembly_rules.h"

#include "game/data/global_variables.h"
#include "game/data/ship_grid.h"

namespace game {

int ship_rows(std::string_view ship_name) {
  return ship_name == "Player" ? GlobalVariables::ShipMaxSizeY : 10;
}

int ship_cols(std::string_view ship_name) {
  return ship_name == "Player" ? GlobalVariables::ShipMaxSizeX : 10;
}

engine::Vec2 part_offset(int y, int x, int base_y, int base_x, float cell_width,
                         float cell_height) {
  // The row difference is reversed because rows count down while y goes up: from a base at row 2,
  // column 2 with cells of 100, row 1, column 3 gives (100, 100).
  return {cell_width * static_cast<float>(x - base_x),
          cell_height * static_cast<float>(base_y - y)};
}

bool cell_holds_part(std::string_view cell) {
  return !cell.empty() && cell != kEmptyCell;
}

}  // namespace game
