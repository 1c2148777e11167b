#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace game {

// Every kind of part is defined once, in one row of the part table (part_definitions.cpp):
// its catalogue values, how it is built for a fight, and where the editor's palette and the
// level select's start panel show it. The catalogue, the fight's templates, the palette, the
// start-panel tiles, the art and the level generator all read the table.

enum class Rarity { None, Common, Rare, Epic };

// A corner of a shaped block's outline, or an arc of `steps` chords about `at` of `radius`,
// from `from` to `to` degrees (counter-clockwise from the right), both ends included.
// Outlines are in a part's units: centre at the origin, y up, the block 88 wide in a cell
// of 100 (kPartCell), as a part is drawn pointing up.
struct OutlineStep {
  engine::Vec2 at{};
  float radius = 0;  // 0: a corner at `at`
  float from = 0;
  float to = 0;
  int steps = 0;
};

inline constexpr float kPartCell = 100;
inline constexpr float kHullSide = 88;

// What a part collides with: a square of kHullSide, or a shaped block's outline.
struct Hull {
  std::span<const OutlineStep> outline{};  // empty: the square

  constexpr bool shaped() const { return !outline.empty(); }
};

// The points of an outline, arcs cut into their chords.
std::vector<engine::Vec2> outline_points(std::span<const OutlineStep> outline);

// How a gun's shots repeat. Both kinds repeat every shot_period() of the gun's row, so that
// a gun deals what ship power counts for it: shots x strength per period.
enum class ShotKind {
  Projectile,  // pushed once, then put back at its gun every period
  Beam,        // reaches kBeamLength ahead of its muzzle, flashes on every period
};

// Beams reach a screen height ahead of their gun.
inline constexpr float kBeamLength = 1920;

struct ShotLook {
  ShotKind kind = ShotKind::Projectile;
  std::string_view tag{};      // what it is to the hit rules
  std::string_view picture{};  // the enemy's; the player's fireballs and lasers turn blue
  engine::Vec2 size{};         // a beam's height is kBeamLength
  float radius = 0;            // a projectile's trigger circle
};

// Where a shot leaves its part: `distance` ahead of the part's centre along `angle` (degrees,
// 0 = up, counter-clockwise), moved `side` to the right of that line, flying along `angle`.
// A beam starts there.
struct Muzzle {
  float angle = 0;
  float distance = 0;
  float side = 0;

  engine::Vec2 position() const { return engine::Vec2{side, distance}.rotated(angle); }
};

struct Gun {
  const ShotLook* look = nullptr;
  std::span<const Muzzle> muzzles{};  // one per shot; the catalogue's shot count
};

// The bubble of an active defence over its neighbours.
struct Shield {
  std::string_view tag{};  // "defence" stops every shot, "laser_defence" only lasers
  std::string_view picture{};
};

struct PartDefinition {
  std::string_view type{};  // the catalogue's key: one letter, or "Astroid"
  int level = 0;

  // Catalogue values; an absent one is a list the type does not have.
  std::string_view name{};
  std::optional<std::string_view> description{};
  std::optional<int> defence{};
  std::optional<int> active_defence{};
  std::optional<int> strength{};
  std::optional<int> shots{};
  std::optional<float> speed{};
  Rarity rarity = Rarity::None;

  // In a fight.
  Hull hull{};
  std::optional<Gun> gun{};
  std::optional<Shield> shield{};
  bool healer = false;

  // The slot of its source in the level builder's palette, and its place among the start
  // panel's tiles; absent where it has none.
  std::optional<int> palette{};
  std::optional<int> tile{};

  // The part code, which also names its pictures and templates: "A2", "Astroid0".
  std::string code() const;
  std::string picture() const { return "images/" + code(); }
  constexpr bool is_player_base() const { return type == "o"; }
  constexpr bool is_enemy_base() const { return type == "O"; }
  constexpr bool is_base() const { return is_player_base() || is_enemy_base(); }
  // Ships are built of every part but the asteroid; a base is its ship's root, every
  // other part has a template of its own in a fight.
  constexpr bool in_ships() const { return type.size() == 1; }
  constexpr bool has_fight_template() const { return in_ships() && !is_base(); }
  // How often its shots repeat: 8 / speed seconds, never without a speed.
  float shot_period() const;
};

// 8 / speed seconds; infinite for a speed of 0 or less.
float shot_period(float speed);

// Every row, in the catalogue's order.
std::span<const PartDefinition> part_definitions();
const PartDefinition* find_part_definition(std::string_view type, int level);
// The palette's sources in slot order, and the start panel's tiles in their order.
std::vector<const PartDefinition*> palette_parts();
std::vector<const PartDefinition*> tile_parts();

}  // namespace game
