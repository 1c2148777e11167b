#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/grid.h"
#include "game/rules/rarity_color.h"
#include "game/rules/ship_parts_class.h"

namespace game {

// The game state shared by every scene: static fields only, built once when the process
// starts and kept across scene changes. Fields are read and written in place.
class GlobalVariables {
 public:
  GlobalVariables() = delete;

  // Fields in declaration order; their starting values are set in restore_initial_state().
  static bool androidDebug;
  static std::string game_version;
  static bool game_started;
  static bool game_paused;
  static int astroid_shown_percentage;
  static int level_last;
  // Entry n holds level n's cell codes in file order; absent until the level list is read.
  static std::vector<std::optional<std::vector<std::string>>> enemy_levels_parts;
  static StatusGrid enemyPartSts;
  static StatusGrid playerPartSts;
  static StatusGrid enemyActiveDefenceSts;
  static StatusGrid playerActiveDefenceSts;
  static int astroidSts;
  static float PlayerShipFirePower;
  static float PlayerShipDefence;
  static std::vector<int> levels_stars;
  static int level;
  static int level_max;
  static bool user_collected_new_part;
  static bool user_has_new_part;
  static std::vector<int> user_new_parts_storage_location;
  static float player_laser_extra_delay;
  static float enemy_laser_extra_delay;
  static std::vector<std::string> storage;
  static std::vector<std::string> level_temp_storage;
  static bool enemy_destroyed;
  static bool player_destroyed;
  static bool level_ended;
  static std::string next_scene;
  static std::map<std::string, RarityColor> prise_rarity_color;
  static std::map<std::string, float> prise_rarity_percent;
  static std::string C;
  static std::string R;
  static std::string E;
  static ShipPartsMap ShipParts_attr;
  static int ShipMaxSizeX;
  static int ShipMaxSizeY;
  static ShipGrid PlayerShipParts;
  static EnemyShipGrid EnemyShipParts;

  // Puts every field back to the value it has when the process starts. The game itself
  // never calls this (nothing resets the state during play); tests use it between cases.
  static void restore_initial_state();
  // The main menu's reset: the player's progress (what the save file holds, the chosen
  // level and the last measures of the ship) back to a new game's. The rest of the state,
  // the level lists and the catalogue among it, stays.
  static void restore_initial_progress();

  static int Get_Game_MaxLevel();

  // Part catalogue. An unknown type or a level outside the list answers the same default
  // as a type without that list.
  static std::string GetPartName(std::string_view partType, int level);
  static std::string GetPartDescription(std::string_view partType, int level);
  static int getFireStrength(std::string_view partType, int partLevel);
  static int getFireShots(std::string_view partType, int partLevel);
  static float getFireSpeed(std::string_view partType, int partLevel);
  static std::string getPriseRarity(std::string_view partType, int partLevel);
  static int getPartDefence(std::string_view partType, int partLevel);
  static int getPartActiveDefence(std::string_view partType, int partLevel);
  static void Set_HealthBar_MaxSize(std::string_view partType, int level, float max);
  static float Get_HealthBar_MaxSize(std::string_view partType, int level);

  // Ship measures over cell codes or part codes of present parts.
  static float Get_ship_power(const std::vector<std::string>& parts);
  static float Get_ship_defence(const std::vector<std::string>& parts);

  // Level files. Both return false when a level file is missing or malformed; the error
  // is logged with the file's name and the grid (or that level's list) is left empty.
  static bool Update_EnemyShipParts(int level);
  static bool Update_enemy_levels_parts();
};

}  // namespace game
