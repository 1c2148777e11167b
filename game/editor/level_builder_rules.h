#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/rules/level_files.h"

namespace game {

inline constexpr int kEnemyGridSize = 10;

// The enemy ship shifted by whole cells: parts pushed past an edge are gone. A shift that
// would push the enemy base off the grid is refused and changes nothing.
struct LevelShift {
  bool refused = false;
  std::string message;  // when refused
  std::vector<LevelCell> cells;
  int removed = 0;  // parts pushed off the grid
};
LevelShift shift_level_cells(const std::vector<LevelCell>& cells, int y_change, int x_change);

inline constexpr const char* kBaseStaysOnGrid = "The enemy base cannot leave the grid";

// Why a level layout may not be written, or nothing when it may: a level has exactly one
// enemy base "O0", no player base, and one part per cell.
std::optional<std::string> level_save_refusal(const std::vector<LevelCell>& cells);

}  // namespace game
