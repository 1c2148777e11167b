#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/rules/grid.h"

namespace game {

// A grid as the save file holds it: a cell may be absent, which the game reads as empty.
using SavedShipGrid = Grid<std::optional<std::string>>;

// The six fields of the save file, in file order. A list, array or grid that the file
// leaves out (a null in the stream) is absent here.
class GameData {
 public:
  GameData(int level_max_tmp, std::optional<std::vector<std::string>> storage_tmp,
           std::optional<SavedShipGrid> PlayerShipParts_tmp, bool user_has_new_part_tmp,
           std::optional<std::vector<int>> user_new_parts_storage_location_tmp,
           std::optional<std::vector<int>> levels_stars_tmp);

  int level_max;
  std::optional<std::vector<std::string>> storage;
  std::optional<SavedShipGrid> PlayerShipParts;
  bool user_has_new_part;
  std::optional<std::vector<int>> user_new_parts_storage_location;
  std::optional<std::vector<int>> levels_stars;

  // The six fields as the game state holds them now.
  static GameData from_state();

  // Why the game could not play with this record, or nothing when it can: a grid other than
  // the player's 5 x 5, a cell or stored code the part catalogue does not know, a base in
  // storage, the enemy base on the player's ship, a ship without exactly one player base,
  // a new part's storage position outside the storage, level_max outside 1 to level_last
  // + 1, stars outside 0 to 3.
  std::optional<std::string> unusable_reason() const;

  // Replaces the six game-state fields, in file order. Absent lists load empty, absent
  // stars as a zero for every level, absent grid cells as empty cells. Only for a record
  // that unusable_reason() accepts.
  void apply_to_state() &&;
};

}  // namespace game
