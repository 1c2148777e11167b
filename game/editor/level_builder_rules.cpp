/*
 * Holds the level builder's rules as plain functions on lists of cells, with no scene or board
 * involved. LevelBuilder asks them before it changes the grid or writes a file.
 */
#include "game/editor/level_builder_rules.h"

#include <set>
#include <utility>

namespace game {
namespace {

bool on_grid(int y, int x) {
  return y >= 0 && y < kEnemyGridSize && x >= 0 && x < kEnemyGridSize;
}

}  // namespace

LevelShift shift_level_cells(const std::vector<LevelCell>& cells, int y_change, int x_change) {
  LevelShift shift;
  for (const LevelCell& c : cells) {
    const LevelCell moved{c.y + y_change, c.x + x_change, c.code};
    // On the grid of 10, a part in row 9 shifted down by 1 gets row 10 and is dropped.
    if (on_grid(moved.y, moved.x)) {
      shift.cells.push_back(moved);
      continue;
    }
    if (c.code.find('O') != std::string::npos) {
      // Hands back the unshifted cells with a removed count of 0, discarding whatever was shifted
      // so far.
      return {true, kBaseStaysOnGrid, cells, 0};
    }
    ++shift.removed;
  }
  return shift;
}

std::optional<std::string> level_save_refusal(const std::vector<LevelCell>& cells) {
  int bases = 0;
  std::set<std::pair<int, int>> taken;
  for (const LevelCell& c : cells) {
    if (c.code.find('o') != std::string::npos)
      return "Level not saved: the player base (o0) has no place on an enemy ship";
    if (c.code.rfind("O0", 0) == 0) ++bases;
    // insert() reports false in second when the cell is already in the set.
    if (!taken.insert({c.y, c.x}).second)
      return "Level not saved: two parts in cell " + std::to_string(c.y) + "-" +
             std::to_string(c.x);
  }
  // Checked after the loop, since the count needs every cell; an empty layout has 0 bases and is
  // refused.
  if (bases != 1)
    return "Level not saved: an enemy ship needs exactly one base (O0), this one has " +
           std::to_string(bases);
  return std::nullopt;
}

}  // namespace game
