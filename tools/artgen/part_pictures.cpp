// Part pictures: one per part code of the catalogue, 100 x 100, drawn pointing up.
#include <cmath>
#include <string>
#include <vector>

#include "pictures.h"

namespace artgen {
namespace {

using namespace palette;

constexpr double kSize = 100;

std::string steel_fill(Svg& s, const char* top = steel_light, const char* bottom = steel_dark) {
  return s.linear(0, 0, 0, 1, {{0, top}, {0.55, steel}, {1, bottom}});
}

// The armoured plate every part sits on; guns and devices are drawn over it.
void hull(Svg& s, double inset = 8, double radius = 12) {
  double w = kSize - 2 * inset;
  s.rect(inset + 2, inset + 3, w, w, radius, fill("#000000", 0.35));
  s.rect(inset, inset, w, w, radius, fill_stroke(steel_fill(s), outline, 3));
  s.rect(inset + 6, inset + 6, w - 12, w - 12, radius - 5, stroke(highlight, 1.5, 0.3));
  for (Point p : {Point{inset + 9, inset + 9}, Point{kSize - inset - 9, inset + 9},
                  Point{kSize - inset - 9, kSize - inset - 9}})
    s.circle(p.x, p.y, 2.2, fill_stroke(rivet, outline, 0.8));
}

// A small lamp in the rarity colour, so a part's rarity reads at a glance on the ship too.
void rarity_light(Svg& s, const char* color, double x = 18, double y = 82) {
  s.circle(x, y, 4.5, fill_stroke(color, outline, 1.5));
  s.circle(x - 1.3, y - 1.3, 1.4, fill("#ffffff", 0.75));
}

// A glowing ball (lens, orb, core) with a white centre.
void orb(Svg& s, double cx, double cy, double r, const char* color, const char* deep) {
  s.circle(cx, cy, r * 1.6, fill(s.radial(cx, cy, r * 1.6, {{0, color, 0.55}, {1, color, 0}})));
  s.circle(cx, cy, r,
           fill_stroke(s.radial(cx, cy, r, {{0, "#ffffff"}, {0.35, color}, {1, deep}}, true,
                                cx - r * 0.3, cy - r * 0.3),
                       outline, 1.6));
}

// A gun barrel pointing up from `bottom` to `top`, turned by `deg` about (px, py).
void barrel(Svg& s, double cx, double top, double bottom, double w, double deg, Point pivot) {
  std::string t = deg != 0 ? rotate(deg, pivot.x, pivot.y) : "";
  std::string metal = s.linear(0, 0, 1, 0, {{0, steel_dark}, {0.45, "#9aa7b8"}, {1, steel_dark}});
  s.rect(cx - w / 2, top, w, bottom - top, 2, fill_stroke(metal, outline, 2), t);
  s.rect(cx - w / 2 - 1, top, w + 2, 7, 1.5, fill_stroke(fire, outline, 1.6), t);
  s.rect(cx - w / 2 + 1.5, top + 1.5, w - 3, 2.5, 1, fill(fire_glow, 0.9), t);
}

// A laser emitter: two rails with a glowing core between them.
void emitter(Svg& s, double cx, double top, double bottom, double deg, Point pivot,
             const char* glow = laser) {
  std::string t = deg != 0 ? rotate(deg, pivot.x, pivot.y) : "";
  s.rect(cx - 6.5, top, 13, bottom - top, 3, fill(glow, 0.18), t);
  s.rect(cx - 2, top + 2, 4, bottom - top - 2, 2, fill(glow, 0.95), t);
  s.rect(cx - 0.7, top + 3, 1.4, bottom - top - 4, 0.7, fill("#ffffff"), t);
  s.rect(cx - 7, top + 4, 3.5, bottom - top - 4, 1.5, fill_stroke(steel_light, outline, 1.5), t);
  s.rect(cx + 3.5, top + 4, 3.5, bottom - top - 4, 1.5, fill_stroke(steel_light, outline, 1.5), t);
  s.begin_group(t);
  s.circle(cx, top + 2, 4.5, fill(s.radial(cx, top + 2, 4.5, {{0, "#ffffff"}, {1, glow, 0}})));
  s.end_group();
}

std::string turret_fill(Svg& s, double cx, double cy, double r) {
  return s.radial(cx, cy, r, {{0, "#9aa7b8"}, {0.7, steel}, {1, steel_dark}}, true, cx - r * 0.35,
                  cy - r * 0.4);
}

Picture finish(const std::string& name, const std::string& purpose, const Svg& s) {
  return {name, purpose, s.str()};
}

// --- bases -------------------------------------------------------------------------------

Picture player_base() {
  Svg s(kSize, kSize);
  std::vector<Point> body{{50, 3},  {64, 18}, {80, 20}, {94, 38}, {94, 78}, {82, 94},
                          {18, 94}, {6, 78},  {6, 38},  {20, 20}, {36, 18}};
  std::vector<Point> shadow;
  for (Point p : body)
    shadow.push_back({p.x + 2, p.y + 3});
  s.polygon(shadow, fill("#000000", 0.35));
  s.polygon(body,
            fill_stroke(s.linear(0, 0, 0, 1, {{0, "#6d87ad"}, {0.5, "#34476a"}, {1, "#1a2438"}}),
                        outline, 3));
  // Blue wing panels and engine glow: the player's colour.
  s.polygon({{12, 44}, {26, 32}, {30, 80}, {14, 80}}, fill_stroke(player, outline, 1.5, 0.85));
  s.polygon({{88, 44}, {74, 32}, {70, 80}, {86, 80}}, fill_stroke(player, outline, 1.5, 0.85));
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
  Svg s(kSize, kSize);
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
  for (double y : {56.0, 63.0, 70.0}) {
    s.line(20, y + 2, 29, y - 1, stroke(enemy, 2, 0.8));
    s.line(80, y + 2, 71, y - 1, stroke(enemy, 2, 0.8));
  }
  for (double x : {32.0, 56.0}) {
    s.rect(x, 86, 12, 8, 2, fill_stroke(steel_dark, outline, 1.5));
    s.rect(x + 2, 90, 8, 6, 2, fill(enemy_glow, 0.95));
  }
  s.circle(50, 52, 20, fill_stroke("#2a1215", outline, 2.5));
  orb(s, 50, 52, 13, enemy, "#5a0a0a");
  s.ellipse(50, 52, 3, 9, fill("#1a0505", 0.85));
  return finish("O0", "Enemy base (the enemy's ship root; the ship is turned to face down)", s);
}

// --- blocks ------------------------------------------------------------------------------

Picture basic_defence() {
  Svg s(kSize, kSize);
  hull(s, 6, 8);
  s.rect(22, 22, 56, 56, 4, fill_stroke(steel_fill(s, "#7d8ca2", "#333c4b"), outline, 2.5));
  s.line(24, 24, 76, 76, stroke(outline, 5));
  s.line(76, 24, 24, 76, stroke(outline, 5));
  s.line(24, 24, 76, 76, stroke(steel_light, 2));
  s.line(76, 24, 24, 76, stroke(steel_light, 2));
  s.circle(50, 50, 6, fill_stroke(steel, outline, 2));
  rarity_light(s, common, 16, 84);
  return finish("D0", "Basic defence: a plain armour block", s);
}

Picture asteroid_defence() {
  Svg s(kSize, kSize);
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
  rarity_light(s, common, 16, 84);
  return finish("D1", "Astroid defence: an armour block of asteroid rock", s);
}

struct Shape {
  const char* name;
  const char* what;
  std::string outline_path;  // path data in 0..100
  Point centre;              // where the inner panel line shrinks towards
  std::vector<Point> rivets;
  Point light;
};

std::string poly_path(const std::vector<Point>& pts) {
  std::string d;
  for (size_t i = 0; i < pts.size(); ++i)
    d += (i ? " L" : "M") + num(pts[i].x) + " " + num(pts[i].y);
  return d + " Z";
}

std::vector<Shape> shapes() {
  return {
      {"S0",
       "corner wedge (right triangle, filled at the lower left)",
       poly_path({{6, 6}, {6, 94}, {94, 94}}),
       {32, 68},
       {{14, 32}, {68, 87}},
       {20, 80}},
      {"S1",
       "half block (lower half)",
       "M6 50 L94 50 L94 94 L6 94 Z",
       {50, 72},
       {{14, 58}, {86, 58}, {86, 86}},
       {18, 83}},
      {"S2",
       "quarter round (centre at the lower left)",
       "M6 94 L6 6 A88 88 0 0 1 94 94 Z",
       {36, 64},
       {{14, 20}, {80, 87}},
       {18, 82}},
      {"S3",
       "nose cone (wedge pointing up)",
       poly_path({{50, 6}, {94, 94}, {6, 94}}),
       {50, 66},
       {{50, 24}, {80, 87}},
       {24, 84}},
      {"S4",
       "round cap (half block with a rounded top)",
       "M6 94 L6 50 A44 44 0 0 1 94 50 L94 94 Z",
       {50, 62},
       {{50, 14}, {86, 86}},
       {18, 84}},
      {"S5",
       "chamfered block (top corners cut)",
       poly_path({{30, 6}, {70, 6}, {94, 30}, {94, 94}, {6, 94}, {6, 30}}),
       {50, 52},
       {{36, 14}, {64, 14}, {86, 86}},
       {18, 84}},
      {"S6",
       "L corner (left column and bottom row)",
       poly_path({{6, 6}, {40, 6}, {40, 60}, {94, 60}, {94, 94}, {6, 94}}),
       {30, 70},
       {{23, 14}, {86, 68}, {86, 86}},
       {18, 84}},
      {"S7",
       "inner corner (block with a concave cut at the top right)",
       "M6 6 L40 6 A54 54 0 0 0 94 60 L94 94 L6 94 Z",
       {36, 64},
       {{14, 14}, {86, 86}},
       {18, 84}},
      {"S8",
       "ramp (full height at the left, half at the right)",
       poly_path({{6, 6}, {6, 94}, {94, 94}, {94, 50}}),
       {40, 66},
       {{14, 14}, {86, 86}},
       {18, 84}},
  };
}

Picture shaped_defence(const Shape& sh) {
  Svg s(kSize, kSize);
  s.path(sh.outline_path, fill("#000000", 0.35), translate(2, 3));
  s.path(sh.outline_path, fill_stroke(steel_fill(s), outline, 3));
  std::string shrink =
      translate(sh.centre.x, sh.centre.y) + " scale(0.74) " + translate(-sh.centre.x, -sh.centre.y);
  s.path(sh.outline_path, stroke(highlight, 2, 0.35), shrink);
  for (Point p : sh.rivets)
    s.circle(p.x, p.y, 2.2, fill_stroke(rivet, outline, 0.8));
  rarity_light(s, common, sh.light.x, sh.light.y);
  return finish(sh.name, std::string("shaped defence: ") + sh.what, s);
}

// --- active defences ---------------------------------------------------------------------

Picture active_defence(int level) {
  Svg s(kSize, kSize);
  hull(s);
  const char* color = level == 0 ? shield : laser_shield;
  const char* deep = level == 0 ? "#0b4a80" : "#8a3a00";
  s.circle(50, 50, 30, fill_stroke(turret_fill(s, 50, 50, 30), outline, 2.5));
  // Pylons that hold the field; more of them at higher levels.
  int pylons = level == 0 ? 4 : (level == 1 ? 6 : 8);
  for (int i = 0; i < pylons; ++i) {
    double a = 360.0 * i / pylons + 45.0;
    s.rect(47, 17, 6, 10, 1.5, fill_stroke(color, outline, 1.4), rotate(a, 50, 50));
  }
  if (level < 2) {
    s.circle(50, 50, 19, stroke(color, 2.5, 0.8));
    if (level == 1) s.circle(50, 50, 24, stroke(color, 1.5, 0.55));
    orb(s, 50, 50, level == 0 ? 10 : 12, color, deep);
  } else {
    // "Splited": three linked orbs instead of one.
    auto tri = regular_polygon(50, 50, 13, 3, 0);
    s.polygon(tri, stroke(color, 2.5, 0.8));
    s.circle(50, 50, 23, stroke(color, 1.5, 0.55));
    for (Point p : tri)
      orb(s, p.x, p.y, 7.5, color, deep);
  }
  rarity_light(s, epic);
  const char* names[] = {"Active basic defence: shield emitter (ordinary shield)",
                         "Active laser defence: laser shield emitter",
                         "Splited laser defence: split laser shield emitter"};
  return finish("E" + std::to_string(level), names[level], s);
}

// --- guns --------------------------------------------------------------------------------

Picture fire_gun(int level) {
  Svg s(kSize, kSize);
  hull(s);
  const Point c{50, 58};
  switch (level) {
    case 0:
      barrel(s, 50, 10, 56, 11, 0, c);
      s.circle(c.x, c.y, 19, fill_stroke(turret_fill(s, c.x, c.y, 19), outline, 2.5));
      break;
    case 1:
      barrel(s, 40, 10, 56, 10, 0, c);
      barrel(s, 60, 10, 56, 10, 0, c);
      s.circle(c.x, c.y, 22, fill_stroke(turret_fill(s, c.x, c.y, 22), outline, 2.5));
      break;
    case 2:
      barrel(s, 50, 20, 56, 9, -24, c);
      barrel(s, 50, 20, 56, 9, 24, c);
      barrel(s, 50, 6, 56, 10, 0, c);
      s.circle(c.x, c.y, 23, fill_stroke(turret_fill(s, c.x, c.y, 23), outline, 2.5));
      break;
    case 3: {
      const Point o{50, 50};
      for (int i = 0; i < 8; ++i)
        barrel(s, 50, 7, 50, 8, 45.0 * i, o);
      s.polygon(regular_polygon(o.x, o.y, 25, 8, 22.5),
                fill_stroke(turret_fill(s, o.x, o.y, 25), outline, 2.5));
      s.polygon(regular_polygon(o.x, o.y, 16, 8, 22.5), stroke(highlight, 1.5, 0.4));
      break;
    }
    default: {
      // Minigun: three tight barrels on a rotary drum, fed by an ammunition belt.
      for (int i = 0; i < 5; ++i)
        s.rect(72 + i * 3.2, 60 + i * 5.5, 8, 4.5, 1, fill_stroke("#d9a441", outline, 1),
               rotate(-30, 76 + i * 3.2, 62 + i * 5.5));
      s.rect(28, 46, 44, 42, 8, fill_stroke(steel_fill(s, "#8d9bb0", "#2a313d"), outline, 2.5));
      s.rect(34, 54, 32, 26, 4, stroke(highlight, 1.5, 0.35));
      barrel(s, 43, 6, 44, 6.5, 0, c);
      barrel(s, 57, 6, 44, 6.5, 0, c);
      barrel(s, 50, 4, 44, 7, 0, c);
      s.rect(36, 20, 28, 6, 2, fill_stroke(steel, outline, 1.8));
      s.circle(50, 44, 15, fill_stroke(turret_fill(s, 50, 44, 15), outline, 2.5));
      for (int i = 0; i < 6; ++i) {
        auto p = regular_polygon(50, 44, 9, 6, 0)[static_cast<size_t>(i)];
        s.circle(p.x, p.y, 2.6, fill_stroke(steel_dark, outline, 1));
      }
      orb(s, 50, 70, 6, fire, "#8a2a00");
      rarity_light(s, rare);
      return finish("A4", "Minigun", s);
    }
  }
  orb(s, level == 3 ? 50 : c.x, level == 3 ? 50 : c.y, 7, fire, "#8a2a00");
  rarity_light(s, common);
  const char* names[] = {"Basic fire: one fireball barrel", "Double fire: two barrels",
                         "Triple fire: three barrels in a fan",
                         "Octagon fire: eight barrels all round"};
  return finish("A" + std::to_string(level), names[level], s);
}

Picture laser_gun(int level) {
  Svg s(kSize, kSize);
  hull(s);
  const Point c{50, 60};
  auto housing = [&](double half_width) {
    s.polygon({{50 - half_width * 0.55, 36},
               {50 + half_width * 0.55, 36},
               {50 + half_width, 52},
               {50 + half_width * 0.8, 84},
               {50 - half_width * 0.8, 84},
               {50 - half_width, 52}},
              fill_stroke(steel_fill(s, "#8595ab", "#262d39"), outline, 2.5));
  };
  const char* rarity = rare;
  switch (level) {
    case 0:
      emitter(s, 50, 8, 42, 0, c);
      housing(17);
      orb(s, 50, 60, 8, laser, "#0b4a80");
      break;
    case 1:
      emitter(s, 39, 8, 42, 0, c);
      emitter(s, 61, 8, 42, 0, c);
      housing(26);
      orb(s, 39, 60, 7, laser, "#0b4a80");
      orb(s, 61, 60, 7, laser, "#0b4a80");
      rarity = epic;
      break;
    case 2:
      emitter(s, 50, 16, 50, -24, c);
      emitter(s, 50, 16, 50, 24, c);
      emitter(s, 50, 6, 42, 0, c);
      housing(24);
      orb(s, 50, 62, 9, laser, "#0b4a80");
      break;
    case 3: {
      const Point o{50, 50};
      for (int i = 0; i < 8; ++i)
        emitter(s, 50, 7, 40, 45.0 * i, o);
      s.polygon(regular_polygon(o.x, o.y, 22, 8, 22.5),
                fill_stroke(turret_fill(s, o.x, o.y, 22), outline, 2.5));
      orb(s, 50, 50, 10, laser, "#0b4a80");
      break;
    }
    default: {
      // Laser blast: a heavy cannon with charging coils, magenta like its beam.
      s.rect(24, 46, 52, 42, 8, fill_stroke(steel_fill(s, "#8595ab", "#262d39"), outline, 2.5));
      s.rect(36, 6, 28, 48, 4, fill_stroke(steel_fill(s, "#7b8aa0", "#2a313d"), outline, 2.5));
      s.rect(44, 6, 12, 46, 3,
             fill(s.linear(0, 0, 1, 0, {{0, blast, 0.6}, {0.5, "#ffffff"}, {1, blast, 0.6}})));
      for (double y : {14.0, 24.0, 34.0})
        s.rect(33, y, 34, 5, 2, fill_stroke(blast, outline, 1.5));
      orb(s, 32, 70, 7, blast, "#5a0a6e");
      orb(s, 68, 70, 7, blast, "#5a0a6e");
      orb(s, 50, 66, 9, blast, "#5a0a6e");
      rarity_light(s, epic);
      return finish("B4", "Laser blast: heavy cannon whose beam harms only laser shields", s);
    }
  }
  rarity_light(s, rarity);
  const char* names[] = {"Laser: one laser emitter", "Double Laser: two emitters",
                         "Triple laser: three emitters in a fan",
                         "Octagon laser: eight emitters all round"};
  return finish("B" + std::to_string(level), names[level], s);
}

Picture anti_laser_gun(int level) {
  Svg s(kSize, kSize);
  hull(s);
  bool big = level == 1;
  s.circle(50, 66, big ? 20 : 16, fill_stroke(turret_fill(s, 50, 66, 20), outline, 2.5));
  s.rect(47, 30, 6, 34, 2, fill_stroke(steel_light, outline, 1.5));
  if (big) {
    s.path("M12 34 Q50 84 88 34 Q50 62 12 34 Z",
           fill_stroke(steel_fill(s, "#a3b1c4", "#3a4352"), outline, 2.5));
    s.path("M22 24 Q50 6 78 24", stroke(anti_laser, 3, 0.8));
    s.path("M32 14 Q50 2 68 14", stroke(anti_laser, 2.5, 0.5));
  } else {
    s.path("M22 38 Q50 74 78 38 Q50 58 22 38 Z",
           fill_stroke(steel_fill(s, "#a3b1c4", "#3a4352"), outline, 2.5));
    s.path("M34 22 Q50 10 66 22", stroke(anti_laser, 3, 0.75));
  }
  orb(s, 50, 30, big ? 8.5 : 6.5, anti_laser, "#2a6e0a");
  rarity_light(s, rare);
  return finish(
      "C" + std::to_string(level),
      big ? "Medium Anti Laser: large deflector dish" : "Small Anti Laser: deflector dish", s);
}

Picture healer() {
  Svg s(kSize, kSize);
  hull(s);
  s.circle(50, 50, 33, stroke(heal, 2, 0.45));
  s.circle(50, 50, 27,
           fill_stroke(
               s.radial(50, 50, 27, {{0, "#c8ffdc"}, {0.55, heal}, {1, "#0f6a33"}}, true, 44, 42),
               outline, 2.5));
  s.rect(43, 30, 14, 40, 3, fill_stroke("#ffffff", "#0f5a2c", 2));
  s.rect(30, 43, 40, 14, 3, fill_stroke("#ffffff", "#0f5a2c", 2));
  s.rect(44.5, 31.5, 11, 37, 2, fill("#ffffff"));
  rarity_light(s, common);
  return finish("H0", "basic Healer: repairs the parts around it", s);
}

Picture asteroid() {
  Svg s(kSize, kSize);
  auto rock = rock_outline(50, 50, 46, 15, 0.2, 7);
  std::vector<Point> shadow;
  for (Point p : rock)
    shadow.push_back({p.x + 2, p.y + 3});
  s.polygon(shadow, fill("#000000", 0.35));
  s.polygon(rock,
            fill_stroke(s.radial(50, 50, 48, {{0, "#b8a690"}, {0.55, "#75614f"}, {1, "#2f2620"}},
                                 true, 36, 34),
                        "#1a1410", 2.5));
  struct Crater {
    double x, y, rx, ry;
  };
  for (Crater c : {Crater{34, 38, 10, 8}, Crater{62, 60, 13, 10}, Crater{64, 30, 6, 5},
                   Crater{36, 68, 7, 5}, Crater{50, 48, 4, 3}}) {
    s.ellipse(c.x, c.y, c.rx, c.ry, fill("#3e332b", 0.9));
    s.path("M" + num(c.x - c.rx) + " " + num(c.y) + " A" + num(c.rx) + " " + num(c.ry) + " 0 0 0 " +
               num(c.x + c.rx) + " " + num(c.y),
           stroke("#cdbba4", 1.5, 0.6));
  }
  s.path("M22 30 Q34 14 52 10", stroke("#e0d2bf", 2.5, 0.35));
  return finish("Astroid0", "Astroid: the asteroid that may cross a fight", s);
}

}  // namespace

std::vector<Picture> part_pictures() {
  std::vector<Picture> out;
  out.push_back(player_base());
  out.push_back(enemy_base());
  out.push_back(basic_defence());
  out.push_back(asteroid_defence());
  for (const Shape& sh : shapes())
    out.push_back(shaped_defence(sh));
  for (int i = 0; i < 3; ++i)
    out.push_back(active_defence(i));
  out.push_back(asteroid());
  for (int i = 0; i < 5; ++i)
    out.push_back(fire_gun(i));
  for (int i = 0; i < 5; ++i)
    out.push_back(laser_gun(i));
  for (int i = 0; i < 2; ++i)
    out.push_back(anti_laser_gun(i));
  out.push_back(healer());
  return out;
}

}  // namespace artgen
