// Part pictures: one per row of the part table, 100 x 100, drawn pointing up.
#include <cmath>
#include <string>
#include <vector>

#include "game/rules/object_names.h"
#include "game/rules/part_definitions.h"
#include "part_kit.h"

namespace artgen {
namespace {

using namespace palette;

// --- bases -------------------------------------------------------------------------------

Picture player_base() {
  Svg s(kPartSize, kPartSize);
  // The outline is mirrored about x = 50: every x has a twin at 100 - x, such as 64 and 36. Move
  // both when changing one.
  std::vector<Point> body{{50, 3},  {64, 18}, {80, 20}, {94, 38}, {94, 78}, {82, 94},
                          {18, 94}, {6, 78},  {6, 38},  {20, 20}, {36, 18}};
  std::vector<Point> shadow;
  // The shadow is the body moved right and down. It has to be drawn first, so that only its lower
  // right edge shows.
  for (Point p : body)
    shadow.push_back({p.x + 2, p.y + 3});
  s.polygon(shadow, fill("#000000", 0.35));
  s.polygon(body,
            fill_stroke(s.linear(0, 0, 0, 1, {{0, "#6d87ad"}, {0.5, "#34476a"}, {1, "#1a2438"}}),
                        outline, 3));
  // Blue wing panels and engine glow: the player's colour.
  s.polygon({{12, 44}, {26, 32}, {30, 80}, {14, 80}}, fill_stroke(player, outline, 1.5, 0.85));
  s.polygon({{88, 44}, {74, 32}, {70, 80}, {86, 80}}, fill_stroke(player, outline, 1.5, 0.85));
  // These are left edges, so the twin of 30 for a nozzle 12 wide is 100 - 30 - 12 = 58.
  for (double x : {30.0, 58.0}) {
    s.rect(x, 86, 12, 8, 2, fill_stroke(steel_dark, outline, 1.5));
    s.rect(x + 2, 90, 8, 6, 2, fill(player_glow, 0.95));
  }
  s.polygon({{50, 10}, {60, 24}, {40, 24}}, fill(player_glow, 0.9));
  s.ellipse(50, 48, 13, 19,
            fill_stroke(s.radial(50, 48, 19, {{0, "#e8f6ff"}, {0.45, player}, {1, "#0b3a80"}}, true,
                                 46, 40),
                        outline, 2.2));
  s.ellipse(46, 41, 4, 7, fill("#ffffff", 0.5));
  s.polyline({{38, 76}, {50, 68}, {62, 76}}, stroke(player_glow, 3.5));
  s.polyline({{38, 84}, {50, 76}, {62, 84}}, stroke(player_glow, 3.5, 0.6));
  return finish("o0", "Player base (the player's ship root)", s);
}

Picture enemy_base() {
  Svg s(kPartSize, kPartSize);
  // Mirrored about x = 50 like the player's hull, with the horns at 22 and 78.
  std::vector<Point> body{{50, 8},  {62, 18}, {78, 5},  {94, 30}, {86, 52}, {94, 78}, {70, 95},
                          {30, 95}, {6, 78},  {14, 52}, {6, 30},  {22, 5},  {38, 18}};
  std::vector<Point> shadow;
  for (Point p : body)
    shadow.push_back({p.x + 2, p.y + 3});
  s.polygon(shadow, fill("#000000", 0.35));
  s.polygon(body,
            fill_stroke(s.linear(0, 0, 0, 1, {{0, "#8c4a44"}, {0.5, "#4a2224"}, {1, "#220f12"}}),
                        outline, 3));
  // Claws and vents in the enemy's red.
  s.polyline({{22, 9}, {30, 26}, {40, 30}}, stroke(enemy, 3));
  s.polyline({{78, 9}, {70, 26}, {60, 30}}, stroke(enemy, 3));
  s.polygon({{16, 56}, {30, 48}, {32, 74}, {20, 78}}, fill_stroke("#5a1c1c", outline, 1.5));
  s.polygon({{84, 56}, {70, 48}, {68, 74}, {80, 78}}, fill_stroke("#5a1c1c", outline, 1.5));
  // Each vent is a pair of slanted lines, the right one mirroring the left: 20 to 29 against 80 to
  // 71.
  for (double y : {56.0, 63.0, 70.0}) {
    s.line(20, y + 2, 29, y - 1, stroke(enemy, 2, 0.8));
    s.line(80, y + 2, 71, y - 1, stroke(enemy, 2, 0.8));
  }
  for (double x : {32.0, 56.0}) {
    s.rect(x, 86, 12, 8, 2, fill_stroke(steel_dark, outline, 1.5));
    s.rect(x + 2, 90, 8, 6, 2, fill(enemy_glow, 0.95));
  }
  // The dark socket goes under the orb and the slit over it. The orb's halo reaches 13 * 1.6 =
  // 20.8, just past the socket's radius of 20.
  s.circle(50, 52, 20, fill_stroke("#2a1215", outline, 2.5));
  orb(s, 50, 52, 13, enemy, "#5a0a0a");
  s.ellipse(50, 52, 3, 9, fill("#1a0505", 0.85));
  return finish("O0", "Enemy base (the enemy's ship root; the ship is turned to face down)", s);
}

// --- blocks ------------------------------------------------------------------------------

Picture basic_defence(const char* rarity) {
  Svg s(kPartSize, kPartSize);
  // An inset of 6 makes the plate run from 6 to 94, the same extent as the shaped blocks, so the
  // two kinds line up side by side.
  hull(s, 6, 8);
  s.rect(22, 22, 56, 56, 4, fill_stroke(steel_fill(s, "#7d8ca2", "#333c4b"), outline, 2.5));
  // Both dark strokes come before both light ones. Drawing one brace fully and then the other
  // would cut a dark band through the first at the crossing.
  s.line(24, 24, 76, 76, stroke(outline, 5));
  s.line(76, 24, 24, 76, stroke(outline, 5));
  s.line(24, 24, 76, 76, stroke(steel_light, 2));
  s.line(76, 24, 24, 76, stroke(steel_light, 2));
  s.circle(50, 50, 6, fill_stroke(steel, outline, 2));
  rarity_light(s, rarity, 16, 84);
  return finish("D0", "Basic defence: a plain armour block", s);
}

Picture asteroid_defence(const char* rarity) {
  Svg s(kPartSize, kPartSize);
  hull(s, 6, 8);
  auto rock = rock_outline(50, 50, 38, 12, 0.2, 11);
  s.polygon(rock,
            fill_stroke(s.radial(50, 50, 40, {{0, "#b3a08c"}, {0.6, "#6e5c4d"}, {1, "#3a2f27"}},
                                 true, 40, 38),
                        outline, 2.5));
  s.ellipse(38, 40, 8, 6, fill_stroke("#4a3d33", "#c2b09b", 1.2, 0.9));
  s.ellipse(62, 60, 10, 7, fill_stroke("#4a3d33", "#c2b09b", 1.2, 0.9));
  s.ellipse(60, 34, 4, 3, fill("#4a3d33", 0.9));
  // Steel straps bolted over the rock.
  for (double y : {27.0, 67.0}) {
    s.rect(6, y, 88, 7, 2, fill_stroke(steel_fill(s), outline, 2));
    s.circle(14, y + 3.5, 1.8, fill(rivet));
    s.circle(86, y + 3.5, 1.8, fill(rivet));
  }
  rarity_light(s, rarity, 16, 84);
  return finish("D1", "Astroid defence: an armour block of asteroid rock", s);
}

// One shaped block, with every coordinate in the picture's own 0 to 100 frame. The rivets and the
// lamp are placed by hand, so a changed outline needs them moved to stay on the metal.
struct Shape {
  const char* what;
  std::string outline_path;  // path data in 0..100
  Point centre;              // where the inner panel line shrinks towards
  std::vector<Point> rivets;
  Point light;
};

// The first point becomes a move, the others lines, and Z closes the shape back to the start: the
// wedge's three points give M6 6 L6 94 L94 94 Z.
std::string poly_path(const std::vector<Point>& pts) {
  std::string d;
  for (size_t i = 0; i < pts.size(); ++i)
    d += (i ? " L" : "M") + num(pts[i].x) + " " + num(pts[i].y);
  return d + " Z";
}

// The position in this list is the part's level, 0 to 8, so the order is fixed: inserting or
// swapping entries would give existing parts another shape. Outlines keep within 6 to 94. In the
// arcs, the last flag before the end point picks the side: 1 bulges the quarter round and the cap
// outwards, 0 cuts the inner corner inwards.
std::vector<Shape> shapes() {
  return {
      {"corner wedge (right triangle, filled at the lower left)",
       poly_path({{6, 6}, {6, 94}, {94, 94}}),
       {32, 68},
       {{14, 32}, {68, 87}},
       {20, 80}},
      {"half block (lower half)",
       "M6 50 L94 50 L94 94 L6 94 Z",
       {50, 72},
       {{14, 58}, {86, 58}, {86, 86}},
       {18, 83}},
      {"quarter round (centre at the lower left)",
       "M6 94 L6 6 A88 88 0 0 1 94 94 Z",
       {36, 64},
       {{14, 20}, {80, 87}},
       {18, 82}},
      {"nose cone (wedge pointing up)",
       poly_path({{50, 6}, {94, 94}, {6, 94}}),
       {50, 66},
       {{50, 24}, {80, 87}},
       {24, 84}},
      {"round cap (half block with a rounded top)",
       "M6 94 L6 50 A44 44 0 0 1 94 50 L94 94 Z",
       {50, 62},
       {{50, 14}, {86, 86}},
       {18, 84}},
      {"chamfered block (top corners cut)",
       poly_path({{30, 6}, {70, 6}, {94, 30}, {94, 94}, {6, 94}, {6, 30}}),
       {50, 52},
       {{36, 14}, {64, 14}, {86, 86}},
       {18, 84}},
      {"L corner (left column and bottom row)",
       poly_path({{6, 6}, {40, 6}, {40, 60}, {94, 60}, {94, 94}, {6, 94}}),
       {30, 70},
       {{23, 14}, {86, 68}, {86, 86}},
       {18, 84}},
      {"inner corner (block with a concave cut at the top right)",
       "M6 6 L40 6 A54 54 0 0 0 94 60 L94 94 L6 94 Z",
       {36, 64},
       {{14, 14}, {86, 86}},
       {18, 84}},
      {"ramp (full height at the left, half at the right)",
       poly_path({{6, 6}, {6, 94}, {94, 94}, {94, 50}}),
       {40, 66},
       {{14, 14}, {86, 86}},
       {18, 84}},
  };
}

Picture shaped_defence(const std::string& name, const Shape& sh, const char* rarity) {
  Svg s(kPartSize, kPartSize);
  // The shadow reuses the block's path with an offset, so it follows curved outlines too.
  s.path(sh.outline_path, fill("#000000", 0.35), translate(2, 3));
  s.path(sh.outline_path, fill_stroke(steel_fill(s), outline, 3));
  // Transforms apply from right to left: move the centre to the origin, scale, move back. The
  // centre therefore stays put while the rest closes in on it; for the wedge, centred on 32, 68,
  // the corner 6, 94 goes to about 12.8, 87.2. The line's width shrinks along with it, from 2 to
  // 1.48.
  std::string shrink =
      translate(sh.centre.x, sh.centre.y) + " scale(0.74) " + translate(-sh.centre.x, -sh.centre.y);
  s.path(sh.outline_path, stroke(highlight, 2, 0.35), shrink);
  for (Point p : sh.rivets)
    s.circle(p.x, p.y, 2.2, fill_stroke(rivet, outline, 0.8));
  rarity_light(s, rarity, sh.light.x, sh.light.y);
  return finish(name, std::string("shaped defence: ") + sh.what, s);
}

// --- active defences ---------------------------------------------------------------------

Picture active_defence(int level, const char* rarity) {
  Svg s(kPartSize, kPartSize);
  hull(s);
  // Level 0 has its own colour pair; both higher levels share the laser shield's.
  const char* color = level == 0 ? shield : laser_shield;
  const char* deep = level == 0 ? "#0b4a80" : "#8a3a00";
  s.circle(50, 50, 30, fill_stroke(turret_fill(s, 50, 50, 30), outline, 2.5));
  // Pylons that hold the field; more of them at higher levels.
  int pylons = level == 0 ? 4 : (level == 1 ? 6 : 8);
  for (int i = 0; i < pylons; ++i) {
    // Spreads the pylons evenly from 45 degrees: four stand at 45, 135, 225 and 315. The 360.0
    // keeps the division in floating point.
    double a = 360.0 * i / pylons + 45.0;
    // Every pylon is drawn at the top and turned into place. It spans 23 to 33 from the centre, so
    // it straddles the turret's rim at 30.
    s.rect(47, 17, 6, 10, 1.5, fill_stroke(color, outline, 1.4), rotate(a, 50, 50));
  }
  if (level < 2) {
    s.circle(50, 50, 19, stroke(color, 2.5, 0.8));
    if (level == 1) s.circle(50, 50, 24, stroke(color, 1.5, 0.55));
    orb(s, 50, 50, level == 0 ? 10 : 12, color, deep);
  } else {
    // "Splited": three linked orbs instead of one.
    auto tri = regular_polygon(50, 50, 13, 3, 0);
    // The triangle is drawn before the orbs, which sit on its corners and hide the joints.
    s.polygon(tri, stroke(color, 2.5, 0.8));
    s.circle(50, 50, 23, stroke(color, 1.5, 0.55));
    for (Point p : tri)
      orb(s, p.x, p.y, 7.5, color, deep);
  }
  rarity_light(s, rarity);
  // Indexed by level, so this function takes levels 0 to 2 only; a further level needs a text here
  // as well as a drawing.
  const char* names[] = {"Active basic defence: shield emitter (ordinary shield)",
                         "Active laser defence: laser shield emitter",
                         "Splited laser defence: split laser shield emitter"};
  return finish("E" + std::to_string(level), names[level], s);
}

Picture healer(const char* rarity) {
  Svg s(kPartSize, kPartSize);
  hull(s);
  s.circle(50, 50, 33, stroke(heal, 2, 0.45));
  s.circle(50, 50, 27,
           fill_stroke(
               s.radial(50, 50, 27, {{0, "#c8ffdc"}, {0.55, heal}, {1, "#0f6a33"}}, true, 44, 42),
               outline, 2.5));
  s.rect(43, 30, 14, 40, 3, fill_stroke("#ffffff", "#0f5a2c", 2));
  s.rect(30, 43, 40, 14, 3, fill_stroke("#ffffff", "#0f5a2c", 2));
  // Covers the edge lines the horizontal bar leaves across the vertical one, so the two bars read
  // as a single cross. It is narrower than the vertical bar by 1.5 on each side, which keeps the
  // outer outline visible.
  s.rect(44.5, 31.5, 11, 37, 2, fill("#ffffff"));
  rarity_light(s, rarity);
  return finish("H0", "basic Healer: repairs the parts around it", s);
}

Picture asteroid() {
  Svg s(kPartSize, kPartSize);
  auto rock = rock_outline(50, 50, 46, 15, 0.2, 7);
  std::vector<Point> shadow;
  for (Point p : rock)
    shadow.push_back({p.x + 2, p.y + 3});
  s.polygon(shadow, fill("#000000", 0.35));
  s.polygon(rock,
            fill_stroke(s.radial(50, 50, 48, {{0, "#b8a690"}, {0.55, "#75614f"}, {1, "#2f2620"}},
                                 true, 36, 34),
                        "#1a1410", 2.5));
  // Centre and radii of one crater.
  struct Crater {
    double x, y, rx, ry;
  };
  for (Crater c : {Crater{34, 38, 10, 8}, Crater{62, 60, 13, 10}, Crater{64, 30, 6, 5},
                   Crater{36, 68, 7, 5}, Crater{50, 48, 4, 3}}) {
    s.ellipse(c.x, c.y, c.rx, c.ry, fill("#3e332b", 0.9));
    // Half an ellipse from the left end to the right. The sweep flag of 0 takes it along the
    // bottom, so the lower rim is lit, opposite the rock's bright spot at the upper left.
    s.path("M" + num(c.x - c.rx) + " " + num(c.y) + " A" + num(c.rx) + " " + num(c.ry) + " 0 0 0 " +
               num(c.x + c.rx) + " " + num(c.y),
           stroke("#cdbba4", 1.5, 0.6));
  }
  s.path("M22 30 Q34 14 52 10", stroke("#e0d2bf", 2.5, 0.35));
  return finish("Astroid0", "Astroid: the asteroid that may cross a fight", s);
}

// Returns null for a part without a rarity. The drawing functions use the pointer as a colour, so
// a part that gets a lamp must have one of the three rarities.
const char* rarity_colour(game::Rarity rarity) {
  switch (rarity) {
    case game::Rarity::Common:
      return common;
    case game::Rarity::Rare:
      return rare;
    case game::Rarity::Epic:
      return epic;
    case game::Rarity::None:
      break;
  }
  return nullptr;  // the bases and the asteroid have no lamp
}

// A part's picture, drawn the way its type is drawn.
Picture part_picture(const game::PartDefinition& part) {
  const int level = part.level;
  const char* rarity = rarity_colour(part.rarity);
  // The order of these tests matters, since the first match decides. Bases and the asteroid leave
  // before the rarity is used, and each gun test checks the pointer before reading through it.
  if (part.is_player_base()) return player_base();
  if (part.is_enemy_base()) return enemy_base();
  if (!part.in_ships()) return asteroid();
  if (part.healer) return healer(rarity);
  if (part.shield) return active_defence(level, rarity);
  // The list is a temporary that lives until this call returns, and shaped_defence keeps no
  // reference to it. The level must be a valid position in shapes().
  if (part.hull.shaped()) return shaped_defence(part.code(), shapes()[level], rarity);
  // The beam test comes ahead of the tag test, so a gun that shoots beams is drawn as a laser gun
  // whatever its tag.
  if (part.gun && part.gun->look->kind == game::ShotKind::Beam) return laser_gun(level, rarity);
  if (part.gun && part.gun->look->tag == game::kTagAntiLaser) return anti_laser_gun(level, rarity);
  if (part.gun) return fire_gun(level, rarity);
  // What is left is a plain block: level 0 is bare armour, and any other level gets the rock.
  return level == 0 ? basic_defence(rarity) : asteroid_defence(rarity);
}

}  // namespace

// Follows the part table row by row, so a new row gets a picture without a change here, provided
// its kind and level are covered by part_picture.
std::vector<Picture> part_pictures() {
  std::vector<Picture> out;
  for (const game::PartDefinition& part : game::part_definitions())
    out.push_back(part_picture(part));
  return out;
}

std::string shaped_block_outline(int level) {
  // Returned by value, because the list it comes from is gone after this statement. The level must
  // be 0 to 8.
  return shapes()[static_cast<size_t>(level)].outline_path;
}

}  // namespace artgen
