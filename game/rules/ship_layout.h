#pragma once

#include <string>
#include <vector>

#include "game/rules/grid.h"

namespace game {

// Where each part of a ship grid goes when the ship is built from it.
struct ShipCellLayout {
  int y = 0;
  int x = 0;
  std::string cell;  // the cell code; "   " for an empty cell (listed only when asked for)
  bool empty = false;
  bool base = false;  // "o" or "O" in the code: the base, which is the ship root itself
  // Offset from the origin in cells: right of it and above it (row 0 is the ship's top).
  float right = 0;
  float up = 0;
  int angle = 0;        // from the direction mark, counter-clockwise degrees
  std::string picture;  // "images/" + part code; empty for an empty cell
};

enum class ShipLayoutOrigin {
  Base,        // the battle: every part placed around the ship's base
  GridCentre,  // a picture of the whole grid, slots and all, centred on its middle
};

// The cells of a grid in row, then column order. Absent cells and "   " are left out
// unless include_empty; so is any text that is not three characters long, which no
// valid grid holds.
std::vector<ShipCellLayout> ship_layout(const ShipGrid& grid, ShipLayoutOrigin origin,
                                        bool include_empty = false);
std::vector<ShipCellLayout> ship_layout(const EnemyShipGrid& grid, ShipLayoutOrigin origin,
                                        bool include_empty = false);

}  // namespace game
