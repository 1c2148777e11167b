/*
 * Turns the counts at a fight's end into a percentage, the percentage into stars, and the stars
 * into an entry of the per-level record. It works on plain values only, so the caller supplies and
 * stores the game state.
 */
#include "game/battle/level_outcome_rules.h"

#include <algorithm>
#include <cstdint>

namespace game {

int parts_left_percent(int child_count, int total_ship_parts) {
  // With 8 parts at the start, 7 children left give (700 - 100) / 8 = 75, which earns two stars.
  if (total_ship_parts == 0) return 0;
  // In 64 bits first so a huge count cannot overflow; the result is what 32 bits give for
  // every count a ship can have.
  const int64_t p = (int64_t{100} * child_count - 100) / total_ship_parts;
  return static_cast<int>(std::clamp<int64_t>(p, INT32_MIN, INT32_MAX));
}

int stars_for_win(int child_count, int total_ship_parts, bool revive_used) {
  if (revive_used) return 1;
  const int p = parts_left_percent(child_count, total_ship_parts);
  if (p == 100) return 3;
  // The percentage is already cut to a whole number, so 12 parts of 17 (70.6 %) count as 70 and
  // earn one star.
  if (p < 71) return 1;
  return 2;
}

std::vector<int> ResizeIntArray(const std::vector<int>& array, int length) {
  std::vector<int> resized(static_cast<size_t>(std::max(length, 0)), 0);
  const size_t n = std::min(array.size(), resized.size());
  std::copy(array.begin(), array.begin() + static_cast<long>(n), resized.begin());
  return resized;
}

int record_level_stars(std::vector<int>& levels_stars, int level_won, int stars, int level_last) {
  if (level_won < 1) return -1;
  const int index = level_won;
  // Level n sits at index n, so the array needs one entry more than the highest level.
  const int wanted = std::max(level_last + 1, index + 1);
  if (levels_stars.empty()) {
    levels_stars.assign(static_cast<size_t>(wanted), 0);
  } else if (index >= static_cast<int>(levels_stars.size())) {
    levels_stars = ResizeIntArray(levels_stars, wanted);
  }
  int& cell = levels_stars[static_cast<size_t>(index)];
  cell = std::max(cell, stars);
  return index;
}

std::vector<int> new_storage_locations(int storage_count, int collected) {
  std::vector<int> at;
  for (int i = 0; i < collected; ++i)
    at.push_back(storage_count + i);
  return at;
}

int restart_level(int level, int level_last) {
  // The inner max keeps the upper bound from falling below 1, as std::clamp needs ordered bounds.
  return std::clamp(level, 1, std::max(level_last, 1));
}

const char* stars_caption(int stars) {
  return stars == 1 ? "star earned" : "stars earned";
}

}  // namespace game
