/*
 * Converts between the game's global state and the record that is saved. from_state copies the
 * state out, and apply_to_state moves a record back in. unusable_reason must have returned nothing
 * before apply_to_state runs, because that method dereferences the ship grid without testing it.
 * Absent storage, new-part and star lists are accepted and replaced by defaults; an absent grid is
 * refused.
 */
#include "game/persistence/game_data.h"

#include <string_view>
#include <utility>

#include "game/rules/cell_code.h"
#include "game/rules/global_variables.h"

namespace game {
namespace {

// Three spaces stand for a cell without a part. A null cell in a saved grid counts as the same.
constexpr std::string_view kEmptyCell = "   ";

}  // namespace

GameData::GameData(int level_max_tmp, std::optional<std::vector<std::string>> storage_tmp,
                   std::optional<SavedShipGrid> PlayerShipParts_tmp, bool user_has_new_part_tmp,
                   std::optional<std::vector<int>> user_new_parts_storage_location_tmp,
                   std::optional<std::vector<int>> levels_stars_tmp)
    : level_max(level_max_tmp),
      storage(std::move(storage_tmp)),
      PlayerShipParts(std::move(PlayerShipParts_tmp)),
      user_has_new_part(user_has_new_part_tmp),
      user_new_parts_storage_location(std::move(user_new_parts_storage_location_tmp)),
      levels_stars(std::move(levels_stars_tmp)) {}

GameData GameData::from_state() {
  const ShipGrid& ship = GlobalVariables::PlayerShipParts;
  SavedShipGrid grid(ship.rows(), ship.cols());
  // Copied cell by cell because the saved grid holds optional strings. Each cell gets a value
  // here, empty ones the three spaces.
  for (int y = 0; y < ship.rows(); ++y)
    for (int x = 0; x < ship.cols(); ++x)
      grid(y, x) = ship(y, x);
  return GameData(GlobalVariables::level_max, GlobalVariables::storage, std::move(grid),
                  GlobalVariables::user_has_new_part,
                  GlobalVariables::user_new_parts_storage_location, GlobalVariables::levels_stars);
}

// Returns the first problem found, as text, or nullopt when the record can be applied. The grid's
// presence is tested before its size, and its size before its cells.
std::optional<std::string> GameData::unusable_reason() const {
  // One past the last level is what winning the last level opens.
  if (level_max < 1 || level_max > GlobalVariables::level_last + 1)
    return "level_max is " + std::to_string(level_max);
  if (!PlayerShipParts) return "the ship grid is missing";
  const SavedShipGrid& grid = *PlayerShipParts;
  if (grid.rows() != GlobalVariables::ShipMaxSizeY || grid.cols() != GlobalVariables::ShipMaxSizeX)
    return "the ship grid is " + std::to_string(grid.rows()) + " x " + std::to_string(grid.cols());
  int bases = 0;
  for (int y = 0; y < grid.rows(); ++y) {
    for (int x = 0; x < grid.cols(); ++x) {
      const std::optional<std::string>& cell = grid(y, x);
      if (!cell || *cell == kEmptyCell) continue;
      const std::optional<CellCode> code = CellCode::parse(*cell);
      // An enemy base parses as a valid code but cannot be part of the player's ship, so it is
      // reported like an unknown part.
      if (!code || code->definition().is_enemy_base())
        return "unknown part \"" + *cell + "\" on the ship";
      if (code->definition().is_player_base()) ++bases;
    }
  }
  // The fight is built around the one base; without it the ship has lost before it starts.
  if (bases != 1) return "the ship has " + std::to_string(bases) + " bases";
  if (storage) {
    for (const std::string& text : *storage) {
      const std::optional<CellCode> code = CellCode::parse(text);
      if (!code) return "unknown part \"" + text + "\" in storage";
      // Stricter than the grid check: a base of either side is refused here, since the only one
      // belongs on the ship.
      if (code->definition().is_base()) return "a base in storage";
    }
  }
  if (user_new_parts_storage_location) {
    // The entries are indexes into storage. With 3 stored parts, 0 to 2 pass and 3 is refused;
    // with no storage, any entry is refused.
    const size_t stored = storage ? storage->size() : 0;
    for (int i : *user_new_parts_storage_location)
      if (i < 0 || static_cast<size_t>(i) >= stored)
        return "new part " + std::to_string(i) + " is outside the storage of " +
               std::to_string(stored);
  }
  if (levels_stars) {
    for (int stars : *levels_stars)
      if (stars < 0 || stars > 3) return "a level has " + std::to_string(stars) + " stars";
  }
  return std::nullopt;
}

// Callable only on an rvalue because it moves the lists out, so the record must not be used
// afterwards.
void GameData::apply_to_state() && {
  GlobalVariables::level_max = level_max;
  GlobalVariables::storage = std::move(storage).value_or(std::vector<std::string>{});
  const SavedShipGrid& grid = *PlayerShipParts;
  // Starts with every cell empty, so null cells of the record need no handling in the loop.
  ShipGrid ship(grid.rows(), grid.cols(), std::string(kEmptyCell));
  for (int y = 0; y < grid.rows(); ++y)
    for (int x = 0; x < grid.cols(); ++x)
      if (grid(y, x)) ship(y, x) = *grid(y, x);
  GlobalVariables::PlayerShipParts = std::move(ship);
  GlobalVariables::user_has_new_part = user_has_new_part;
  GlobalVariables::user_new_parts_storage_location =
      std::move(user_new_parts_storage_location).value_or(std::vector<int>{});
  // The default has one entry more than level_last, all 0, so that level_last itself is a valid
  // index: 3 levels would give 4 entries, 0 to 3.
  GlobalVariables::levels_stars =
      std::move(levels_stars)
          .value_or(std::vector<int>(static_cast<size_t>(GlobalVariables::level_last) + 1, 0));
}

}  // namespace game
