/*
 * Spells out, as compile-time constants, what each part is and how it fights. Shot looks, muzzle
 * lists, outlines and shared texts come first, and the rows of kParts then point at them. A row
 * holds pointers, spans and views, not copies, so what it names must be a constant that lasts as
 * long as the program and is declared above it. The number of muzzles behind a gun has to equal
 * the row's `shots`, since one is the count fired and the other the count that ship power
 * multiplies. Row order, `palette` and `tile` are three separate orders.
 */
#pragma once

#include <iterator>

#include "game/rules/object_names.h"
#include "game/rules/part_definitions.h"

// The part table itself: one row per part code. Read it through part_definitions.h; it is a
// header so that checks over it can run as the game is compiled.
namespace game::part_table {

// ---- shots ----

// Projectiles fly at 240 px/s per unit of speed (the push of a fight's start), so between two
// launches 8 / speed seconds apart every shot travels one screen height, whatever its speed.
inline constexpr ShotLook kFireball{
    ShotKind::Projectile, kTagFire, "images/Fireball_red", {30, 45}, 15};
// The trigger radius is half the picture's side, 40 / 2 = 20, so the circle just touches the
// picture's edges. Change both together.
inline constexpr ShotLook kAntiLaser{
    ShotKind::Projectile, kTagAntiLaser, "images/AntiLaser", {40, 40}, 20};
// Differs from kAntiLaser in size alone: 54 wide with a radius of 27, again half the side. Tag and
// picture are the same, so the hit rules see one kind of shot.
inline constexpr ShotLook kBigAntiLaser{
    ShotKind::Projectile, kTagAntiLaser, "images/AntiLaser", {54, 54}, 27};
// The radius is left at 0, because a trigger circle belongs to projectiles.
inline constexpr ShotLook kLaser{ShotKind::Beam, kTagLaser, "images/Laser_red", {14, kBeamLength}};
// Two heavy beams that only harm laser shields.
inline constexpr ShotLook kBlast{
    ShotKind::Beam, kTagLaserDefenceBlaster, "images/LaserBlast", {36, kBeamLength}};

// Guns: one forward, two parallel, a narrow fan of three, eight all round; the minigun's tight
// burst of three one behind the other. Fireballs leave 40 ahead, beams start at the edge.
inline constexpr Muzzle kFireAhead[] = {{0, 40, 0}};
// `side` moves the start without turning the flight, so the two shots stay 44 apart all the way.
inline constexpr Muzzle kFirePair[] = {{0, 40, -22}, {0, 40, 22}};
// One start distance turned by three angles: at 12 degrees {0, 40} becomes about (-8.3, 39.1), up
// and to the left. Positive angles lean left because they count counter-clockwise.
inline constexpr Muzzle kFireFan[] = {{12, 40, 0}, {0, 40, 0}, {-12, 40, 0}};
// Three starts on one line, 40 apart. The distance of -35 puts the last one behind the part's
// centre, yet it still flies forward because its angle is 0.
inline constexpr Muzzle kMinigun[] = {{0, 45, 0}, {0, 5, 0}, {0, -35, 0}};
// Eight steps of 45 degrees, ending at 315 since 360 would repeat the first. Fireballs (A3) and
// lasers (B3) share this ring, so a change here moves both.
inline constexpr Muzzle kRing[] = {{0, 45, 0},   {45, 45, 0},  {90, 45, 0},  {135, 45, 0},
                                   {180, 45, 0}, {225, 45, 0}, {270, 45, 0}, {315, 45, 0}};
// 45 is one unit beyond the block's edge at 44 and still inside its cell, which ends at 50.
inline constexpr Muzzle kBeamAhead[] = {{0, 45, 0}};
// With kLaser's width of 14 the beams cover 13 to 27 on either side, leaving 26 clear between
// them.
inline constexpr Muzzle kBeamPair[] = {{0, 45, -20}, {0, 45, 20}};
// The angle matters more for a beam than for a start point: over a length of 1920, 10 degrees
// carries the far end about 333 sideways.
inline constexpr Muzzle kBeamFan[] = {{10, 45, 0}, {0, 45, 0}, {-10, 45, 0}};
// kBlast is 36 wide, so at 22 each beam covers 4 to 40 on its side: a gap of 8 in the middle, and
// both inside the block's edge at 44.
inline constexpr Muzzle kBlastPair[] = {{0, 45, -22}, {0, 45, 22}};

// ---- shaped blocks: a shot passes where a block is cut away ----

// The block's edge: half its side from the centre.
inline constexpr float kEdge = kHullSide / 2;
// A right triangle with its square corner at the lower left; the upper right half is cut away
// along the diagonal.
inline constexpr OutlineStep kWedge[] = {{{-kEdge, kEdge}}, {{-kEdge, -kEdge}}, {{kEdge, -kEdge}}};
// The lower half of the block: the top edge lies at the centre line, y = 0.
inline constexpr OutlineStep kHalf[] = {
    {{-kEdge, 0}}, {{-kEdge, -kEdge}}, {{kEdge, -kEdge}}, {{kEdge, 0}}};
// A quarter disc about the lower left corner, with the full side of 88 as its radius. Four chords
// of 22.5 degrees give five points, from (-44, 44) through about (18.2, 18.2) to (44, -44), and
// the centre closes it. This outline runs clockwise while kWedge runs counter-clockwise, so a
// reader of outlines can't count on one direction.
inline constexpr OutlineStep kQuarterRound[] = {{{-kEdge, -kEdge}, 2 * kEdge, 90, 0, 4},
                                                {{-kEdge, -kEdge}}};
// A triangle with its tip in the middle of the top edge and the whole bottom edge as its base.
inline constexpr OutlineStep kNose[] = {{{0, kEdge}}, {{-kEdge, -kEdge}}, {{kEdge, -kEdge}}};
// Straight sides up to y = 0, then a half circle of radius 44 in four chords of 45 degrees: (-44,
// 0), (-31.1, 31.1), (0, 44), (31.1, 31.1), (44, 0).
inline constexpr OutlineStep kRoundCap[] = {
    {{-kEdge, -kEdge}}, {{0, 0}, kEdge, 180, 0, 4}, {{kEdge, -kEdge}}};
// Both top corners lose a triangle of 24 by 24, the 44 - 20 between the cut and the edge.
inline constexpr OutlineStep kChamfered[] = {{{-20, kEdge}},    {{-kEdge, 20}}, {{-kEdge, -kEdge}},
                                             {{kEdge, -kEdge}}, {{kEdge, 20}},  {{20, kEdge}}};
// Two arms 34 thick, from -44 to -10, along the left and bottom edges. The notch is a square of 54
// open to the upper right, which makes the outline concave.
inline constexpr OutlineStep kLCorner[] = {{{-kEdge, kEdge}}, {{-10, kEdge}},
                                           {{-10, -10}},      {{kEdge, -10}},
                                           {{kEdge, -kEdge}}, {{-kEdge, -kEdge}}};
// The arc is centred on the upper right corner, so it bites into the block. With radius 54 it
// starts at (-10, 44) and ends at (44, -10), where kLCorner's notch also meets the edges, but its
// middle reaches only (5.8, 5.8), not (-10, -10).
inline constexpr OutlineStep kInnerCorner[] = {
    {{-kEdge, kEdge}}, {{kEdge, kEdge}, 54, 180, 270, 4}, {{kEdge, -kEdge}}, {{-kEdge, -kEdge}}};
// The left side is full height and the right side stops at y = 0, so the top falls 44 over a width
// of 88.
inline constexpr OutlineStep kRamp[] = {
    {{-kEdge, kEdge}}, {{-kEdge, -kEdge}}, {{kEdge, -kEdge}}, {{kEdge, 0}}};

// Builds one shaped row, so that the shaped blocks differ in level and outline alone. The outline
// is kept as a span and must be a lasting constant. Palette slots follow the level, 19 for level 0
// up to 27 for level 8, straight after the healer's 18; a new level takes the next slot by itself.
// No tile is set, so these rows stay off the start panel.
constexpr PartDefinition shaped(int level, std::span<const OutlineStep> outline) {
  return {.type = "S",
          .level = level,
          .name = "shaped defence",
          .defence = 10,
          .rarity = Rarity::Common,
          .hull = {outline},
          .palette = 19 + level};
}

inline constexpr std::string_view kActiveDefence = "Defence all parts inside the active defence";
// Shared by levels 1 and 2 of "E", whose shields both carry kTagLaserDefence.
inline constexpr std::string_view kLaserOnly =
    "Defence all parts inside the active defence, Effective only against lasers";
inline constexpr std::string_view kAntiLaserText = "Eliminate all encounter lasers";

// ---- the table, in the catalogue's order ----

inline constexpr PartDefinition kParts[] = {
    {.type = "o", .name = "Player base", .defence = 10},
    {.type = "O", .name = "Enemy base", .defence = 10, .palette = 0, .tile = 0},
    {.type = "D",
     .name = "Basic defence",
     .defence = 10,
     .rarity = Rarity::Common,
     .palette = 13,
     .tile = 11},
    {.type = "D",
     .level = 1,
     .name = "Astroid defence",
     .defence = 10,
     .rarity = Rarity::Common,
     .palette = 14},
    shaped(0, kWedge),
    shaped(1, kHalf),
    shaped(2, kQuarterRound),
    shaped(3, kNose),
    shaped(4, kRoundCap),
    shaped(5, kChamfered),
    shaped(6, kLCorner),
    shaped(7, kInnerCorner),
    shaped(8, kRamp),
    {.type = "E",
     .name = "Active basic defence",
     .description = kActiveDefence,
     .defence = 2,
     .active_defence = 25,
     .rarity = Rarity::Epic,
     .shield = Shield{kTagDefence, "images/Shield"},
     .palette = 15,
     .tile = 12},
    {.type = "E",
     .level = 1,
     .name = "Active laser defence",
     .description = kLaserOnly,
     .defence = 5,
     .active_defence = 50,
     .rarity = Rarity::Epic,
     .shield = Shield{kTagLaserDefence, "images/Shield_laser"},
     .palette = 16,
     .tile = 13},
    {.type = "E",
     .level = 2,
     .name = "Splited laser defence",
     .description = kLaserOnly,
     .defence = 5,
     .active_defence = 100,
     .rarity = Rarity::Epic,
     .shield = Shield{kTagLaserDefence, "images/Shield_laser_split"},
     .palette = 17,
     .tile = 14},
    {.type = "Astroid", .name = "Astroid", .defence = 10},
    {.type = "A",
     .name = "Basic fire",
     .defence = 2,
     .strength = 1,
     .shots = 1,
     .speed = 3.0f,
     .rarity = Rarity::Common,
     .gun = Gun{&kFireball, kFireAhead},
     .palette = 1,
     .tile = 1},
    {.type = "A",
     .level = 1,
     .name = "Double fire",
     .defence = 3,
     .strength = 1,
     .shots = 2,
     .speed = 3.5f,
     .rarity = Rarity::Common,
     .gun = Gun{&kFireball, kFirePair},
     .palette = 2,
     .tile = 2},
    {.type = "A",
     .level = 2,
     .name = "Triple fire",
     .defence = 3,
     .strength = 1,
     .shots = 3,
     .speed = 3.5f,
     .rarity = Rarity::Common,
     .gun = Gun{&kFireball, kFireFan},
     .palette = 3,
     .tile = 3},
    {.type = "A",
     .level = 3,
     .name = "Octagon fire",
     .defence = 3,
     .strength = 1,
     .shots = 8,
     .speed = 4.0f,
     .rarity = Rarity::Common,
     .gun = Gun{&kFireball, kRing},
     .palette = 4,
     .tile = 4},
    {.type = "A",
     .level = 4,
     .name = "Minigun",
     .defence = 3,
     .strength = 1,
     .shots = 3,
     .speed = 5.0f,
     .rarity = Rarity::Rare,
     .gun = Gun{&kFireball, kMinigun},
     .palette = 5,
     .tile = 5},
    {.type = "B",
     .name = "Laser",
     .description = "",
     .defence = 5,
     .strength = 3,
     .shots = 1,
     .speed = 7.0f,
     .rarity = Rarity::Rare,
     .gun = Gun{&kLaser, kBeamAhead},
     .palette = 6,
     .tile = 6},
    {.type = "B",
     .level = 1,
     .name = "Double Laser",
     .description = "",
     .defence = 5,
     .strength = 3,
     .shots = 2,
     .speed = 7.0f,
     .rarity = Rarity::Epic,
     .gun = Gun{&kLaser, kBeamPair},
     .palette = 7,
     .tile = 7},
    {.type = "B",
     .level = 2,
     .name = "Triple laser",
     .description = "",
     .defence = 5,
     .strength = 2,
     .shots = 3,
     .speed = 5.0f,
     .rarity = Rarity::Rare,
     .gun = Gun{&kLaser, kBeamFan},
     .palette = 8,
     .tile = 8},
    {.type = "B",
     .level = 3,
     .name = "Octagon laser",
     .description = "",
     .defence = 5,
     .strength = 2,
     .shots = 8,
     .speed = 5.0f,
     .rarity = Rarity::Rare,
     .gun = Gun{&kLaser, kRing},
     .palette = 9,
     .tile = 9},
    {.type = "B",
     .level = 4,
     .name = "Laser blast",
     .description = "Effective only against laser  defence",
     .defence = 5,
     .strength = 25,
     .shots = 2,
     .speed = 5.0f,
     .rarity = Rarity::Epic,
     .gun = Gun{&kBlast, kBlastPair},
     .palette = 10,
     .tile = 10},
    {.type = "C",
     .name = "Small Anti Laser",
     .description = kAntiLaserText,
     .defence = 5,
     .shots = 1,
     .speed = 2.0f,
     .rarity = Rarity::Rare,
     .gun = Gun{&kAntiLaser, kFireAhead},
     .palette = 11,
     .tile = 15},
    {.type = "C",
     .level = 1,
     .name = "Medium Anti Laser",
     .description = kAntiLaserText,
     .defence = 5,
     .shots = 1,
     .speed = 2.0f,
     .rarity = Rarity::Rare,
     .gun = Gun{&kBigAntiLaser, kFireAhead},
     .palette = 12,
     .tile = 16},
    {.type = "H",
     .name = "basic Healer",
     .description = "Heals serounfings parts, +3 every 1 second",
     .defence = 1,
     .rarity = Rarity::Common,
     .healer = true,
     .palette = 18,
     .tile = 17},
};

// How many tiles the start panel has.
inline constexpr size_t kTileCount = [] {
  // Runs while compiling, so the result can size arrays and stand in static checks.
  size_t n = 0;
  // Tests whether a tile is present, not its value, so the enemy base with tile 0 counts too.
  for (const PartDefinition& p : kParts)
    n += p.tile ? 1 : 0;
  // 18 with these rows, whose tiles run from 0 to 17. It is a count of rows, and equals the last
  // place plus one only while the numbers have no gap or repeat.
  return n;
}();

}  // namespace game::part_table
