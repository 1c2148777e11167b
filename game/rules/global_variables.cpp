/*
 * Holds the storage of the state that all scenes share and gives it its starting values. A
 * constant at the end of the file runs restore_initial_state() during static initialization, so
 * the fields are filled without a call from elsewhere. restore_initial_progress() later resets
 * just the player's part of that state and relies on level_last, which it leaves alone.
 */
#include "game/rules/global_variables.h"

#include "game/rules/part_catalogue.h"
#include "game/rules/ship_grid.h"

namespace game {

// Bare definitions: numbers and flags are zero and the containers empty until
// restore_initial_state() runs. A new static field needs a definition here and a starting value
// there.
bool GlobalVariables::androidDebug;
std::string GlobalVariables::game_version;
bool GlobalVariables::game_started;
bool GlobalVariables::game_paused;
int GlobalVariables::astroid_shown_percentage;
int GlobalVariables::level_last;
std::vector<std::optional<std::vector<std::string>>> GlobalVariables::enemy_levels_parts;
StatusGrid GlobalVariables::enemyPartSts;
StatusGrid GlobalVariables::playerPartSts;
StatusGrid GlobalVariables::enemyActiveDefenceSts;
StatusGrid GlobalVariables::playerActiveDefenceSts;
int GlobalVariables::astroidSts;
float GlobalVariables::PlayerShipFirePower;
float GlobalVariables::PlayerShipDefence;
std::vector<int> GlobalVariables::levels_stars;
int GlobalVariables::level;
int GlobalVariables::level_max;
bool GlobalVariables::user_collected_new_part;
bool GlobalVariables::user_has_new_part;
std::vector<int> GlobalVariables::user_new_parts_storage_location;
float GlobalVariables::player_laser_extra_delay;
float GlobalVariables::enemy_laser_extra_delay;
std::vector<std::string> GlobalVariables::storage;
std::vector<std::string> GlobalVariables::level_temp_storage;
bool GlobalVariables::enemy_destroyed;
bool GlobalVariables::player_destroyed;
bool GlobalVariables::level_ended;
std::string GlobalVariables::next_scene;
std::map<std::string, RarityColor> GlobalVariables::prise_rarity_color;
std::map<std::string, float> GlobalVariables::prise_rarity_percent;
std::string GlobalVariables::C;
std::string GlobalVariables::R;
std::string GlobalVariables::E;
ShipPartsMap GlobalVariables::ShipParts_attr;
int GlobalVariables::ShipMaxSizeX;
int GlobalVariables::ShipMaxSizeY;
ShipGrid GlobalVariables::PlayerShipParts;
EnemyShipGrid GlobalVariables::EnemyShipParts;

// The one place where the starting values live, in declaration order; the rarity texts
// are set before the catalogue that copies them.
void GlobalVariables::restore_initial_state() {
  androidDebug = false;
  game_version = "v0.2 beta";
  game_started = false;
  game_paused = false;
  astroid_shown_percentage = 8;
  level_last = 120;
  // One entry more than there are levels, so that level n sits at index n: 120 levels give 121
  // entries, and index 0 belongs to no level. level_last must be set before this line.
  enemy_levels_parts.assign(static_cast<size_t>(level_last + 1), std::nullopt);
  // The status grids match the ships they shadow: 10 x 10 for the enemy, 5 x 5 for the player.
  enemyPartSts = StatusGrid(10, 10, 0);
  playerPartSts = StatusGrid(5, 5, 0);
  enemyActiveDefenceSts = StatusGrid(10, 10, 0);
  playerActiveDefenceSts = StatusGrid(5, 5, 0);
  astroidSts = 0;
  PlayerShipFirePower = 0.0f;
  PlayerShipDefence = 0.0f;
  levels_stars.assign(static_cast<size_t>(level_last + 1), 0);
  level = 0;
  level_max = 1;
  user_collected_new_part = false;
  user_has_new_part = false;
  user_new_parts_storage_location.clear();
  player_laser_extra_delay = 0.0f;
  enemy_laser_extra_delay = 1.0f;
  storage.clear();
  level_temp_storage.clear();
  enemy_destroyed = false;
  player_destroyed = false;
  level_ended = false;
  next_scene = "";
  prise_rarity_color = {{"Common", {222, 222, 222, 255}},
                        {"Rare", {171, 250, 46, 255}},
                        {"Epic", {213, 78, 245, 255}},
                        {"", {244, 244, 244, 255}}};
  prise_rarity_percent = {{"Common", 5.0f}, {"Rare", 3.0f}, {"Epic", 1.0f}};
  C = "Common";
  R = "Rare";
  E = "Epic";
  // At process start this runs during static initialization, when the order among globals of
  // different source files is not fixed. The builders of the catalogue and of the default ship
  // therefore must not depend on globals that another file constructs at run time.
  ShipParts_attr = build_part_catalogue(C, R, E);
  ShipMaxSizeX = 5;
  ShipMaxSizeY = 5;
  PlayerShipParts = default_player_ship();
  // Cells start without any text, unlike the blank text that Update_EnemyShipParts() fills in
  // before it reads a level.
  EnemyShipParts = EnemyShipGrid(10, 10, std::nullopt);
}

void GlobalVariables::restore_initial_progress() {
  PlayerShipFirePower = 0.0f;
  PlayerShipDefence = 0.0f;
  // Assigning replaces the earlier stars with zeros and keeps the list at level_last + 1 entries,
  // so indexing by level number stays valid.
  levels_stars.assign(static_cast<size_t>(level_last + 1), 0);
  level = 0;
  level_max = 1;
  user_collected_new_part = false;
  user_has_new_part = false;
  user_new_parts_storage_location.clear();
  storage.clear();
  level_temp_storage.clear();
  next_scene = "";
  // Also undoes any change of the player's ship, so its parts and the emptied storage go back
  // together.
  PlayerShipParts = default_player_ship();
}

int GlobalVariables::Get_Game_MaxLevel() {
  return level_last;
}

namespace {
// Runs after every field above has been constructed (same file, later definition).
[[maybe_unused]] const bool initial_state_built = (GlobalVariables::restore_initial_state(), true);
}  // namespace

}  // namespace game
