#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/cell_code.h"

namespace game {

// Objects find and recognise each other by name and tag: a part object's name carries its
// ship, cell code and grid cell, a shot's name its owner and damage. Every name the battle
// and the editor compose or read back goes through here.

// Battle tags.
inline constexpr std::string_view kTagPlayer = "player";
inline constexpr std::string_view kTagEnemy = "enemy";
inline constexpr std::string_view kTagDefence = "defence";
inline constexpr std::string_view kTagLaserDefence = "laser_defence";
inline constexpr std::string_view kTagActiveDefence = "active_defence";
inline constexpr std::string_view kTagFire = "fire";
inline constexpr std::string_view kTagLaser = "laser";
inline constexpr std::string_view kTagLaserDefenceBlaster = "laser_defence_blaster";
inline constexpr std::string_view kTagAntiLaser = "anti_laser";
inline constexpr std::string_view kTagAstroid = "astroid";
inline constexpr std::string_view kTagPrise = "prise";
inline constexpr std::string_view kTagPriseCollected = "prise_collected";
inline constexpr std::string_view kTagBorder = "border";
// Editor tags ("player" and "enemy" as above).
inline constexpr std::string_view kTagStorage = "storage";
inline constexpr std::string_view kTagBuilder = "builder";
inline constexpr std::string_view kTagStorageDelete = "storage_delete";

// Ship names: the ship roots' names before assembly and the first field of part names.
inline constexpr std::string_view kShipPlayer = "Player";
inline constexpr std::string_view kShipEnemy = "Enemy";
// Name prefixes of the editor's storage and builder parts, and of its slots.
inline constexpr std::string_view kPrefixStorage = "Storage";
inline constexpr std::string_view kPrefixBuilder = "Builder";
inline constexpr std::string_view kPrefixGridSlot = "Slot";
inline constexpr std::string_view kPrefixBuilderSlot = "builder";
// What a shot's name starts with before assembly, and the two owners' shot names.
inline constexpr std::string_view kShotTemplateName = "Fire";
inline constexpr std::string_view kPlayerFire = "PlayerFire";
inline constexpr std::string_view kEnemyFire = "EnemyFire";
// The asteroid's prize: "Astroid" + its cell code.
inline constexpr std::string_view kAstroidPriseName = "Astroid_D1^";

// A part's health bar: the "HealthBar_Red" child of the part and its "HealthBar" fill.
inline constexpr std::string_view kHealthBarName = "HealthBar_Red";
inline constexpr std::string_view kHealthBarFillName = "HealthBar";

// The game's scenes, as they are registered and loaded.
inline constexpr const char* kSceneMain = "Main";
inline constexpr const char* kSceneLevels = "Levels";
inline constexpr const char* kScenePlay = "Play";
inline constexpr const char* kSceneShipEditor = "ShipEditor";

// The "_"-separated fields of a name, empty fields kept ("a__b" has three).
std::vector<std::string_view> name_fields(std::string_view name);
// Field i of a name, empty when the name has fewer fields.
std::string_view name_field(std::string_view name, size_t i);

// A whole decimal number of digits only (no sign, no blanks) that fits an int; absent
// otherwise. Grid rows, columns and storage indices are read this way.
std::optional<int> read_decimal(std::string_view text);

// A part on a grid: ship + "_" + cell code + "_" + y + "-" + x, as "Player_A2^_3-1". The
// editor's grid parts use the same form with their own prefix.
std::string part_object_name(std::string_view ship, std::string_view cell, int y, int x);

// A part object's name read back. Names with fewer than three fields are not part names
// (valid false); the battle ignores contacts with them. The position field is cut at "-"
// into y and x, each 0 when it is not a number; position_read says both were numbers.
struct PartObjectName {
  bool valid = false;
  std::string ship;      // first field: the ship name, or the editor's prefix
  std::string cell;      // second field: the cell code
  std::string position;  // third field: y + "-" + x on a grid, an index in storage
  int y = 0;
  int x = 0;
  bool position_read = false;

  // The cell code's type letter ("" for an empty code) and its level digit's value (-1
  // when it is not a digit), as the battle reads them.
  std::string type() const;
  int level() const;
  // The part in the cell field, read once: absent unless it is a cell code or a part code.
  std::optional<PartCode> part_code() const { return PartCode::of_entry(cell); }
  // Whether (y, x) was read from the name and lies inside a grid of rows x cols, so that
  // it may index a status grid or a ship grid.
  bool in_grid(int rows, int cols) const;
};
PartObjectName parse_part_object_name(std::string_view name);

// A shot: ship + "Fire_" + strength, as "PlayerFire_25".
std::string shot_name(std::string_view ship, int strength);

// A shot's name read back as its hit step reads it: with a "_", fire_name is the text
// before the first one and damage the second field as a decimal integer (0 when it is not
// one); without, fire_name is the whole name and damage 1 (an asteroid clone hits with 1).
struct ShotName {
  std::string fire_name;
  int damage = 1;

  bool from_player() const { return fire_name == kPlayerFire; }
  bool from_enemy() const { return fire_name == kEnemyFire; }
};
ShotName parse_shot_name(std::string_view name);

// Editor part names. Storage: "Storage_" + cell code + "_" + i. Builder palette part:
// "Builder_" + source name (a part code) + "_" + k.
std::string storage_object_name(std::string_view cell, int index);
std::string builder_object_name(std::string_view source, int index);
// A palette part copied onto a grid slot: the part code becomes a cell code pointing up
// and the position that of the slot, "Builder_A2_3" on "Slot_5-2" -> "Builder_A2^_5-2".
std::string builder_copy_name(std::string_view builder_name, std::string_view slot_name);
// A part moved onto a slot: its prefix and cell code stay, its position becomes the slot's
// ("Storage_A2^_4" on "Slot_0-4" -> "Storage_A2^_0-4").
std::string moved_part_name(std::string_view part_name, std::string_view slot_name);

// The same part with another cell code, its prefix and position kept: "Storage_S1^_2-3"
// turned to "S1>" is "Storage_S1>_2-3".
std::string with_cell_code(std::string_view part_name, std::string_view cell);

// The editor's grid position field y + "-" + x read as row and column, each 0 when it is not
// a number; without a "-" the whole field is the row ("7" reads as 7 and 0).
struct GridPosition {
  int y = 0;
  int x = 0;
};
GridPosition read_grid_position(std::string_view field);

// Slot names: "Slot_" + y + "-" + x on the ship and enemy grids, "Storage_" + i in
// storage, "builder_" + k in the builder's palette. A slot name's second field is the
// position field a part dropped on it takes.
std::string grid_slot_name(int y, int x);
std::string storage_slot_name(int index);
std::string builder_slot_name(int index);
// A storage or builder position field read as an index, 0 when it is not a number.
int read_index_field(std::string_view field);

// The cell code a collected prize is stored as: the part in its name's second field (a cell
// code or a part code), pointing up ("Enemy_S3>_4-0" -> "S3^", "Astroid_D1^" -> "D1^");
// absent when the name holds no part.
std::optional<std::string> prize_cell_code(std::string_view prize_name);

}  // namespace game
