#pragma once

#include <string>
#include <vector>

#include "game/rules/grid.h"

namespace levelgen {

// One designed level: the enemy grid and what it brings that no earlier level had.
struct DesignedLevel {
  int level = 0;
  bool boss = false;  // every tenth level (is_boss_level): a wider, denser, stronger ship
  game::EnemyShipGrid grid;
  std::vector<std::string> new_texts;  // cell texts first met in this level, file order
  // The part code whose tile the start panel marks new: the one inside the last new cell
  // text. Empty on level 1, which is never badged, and on levels that bring nothing new.
  std::string marked;
  float target = 0;  // the power + defence the design aimed at
};

// Designs every level from 1 to count; the same input always gives the same ships.
std::vector<DesignedLevel> design_levels(int count);

}  // namespace levelgen
