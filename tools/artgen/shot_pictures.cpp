// Shots, shields and health bars: everything that flies or glows over the ships in a fight.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "pictures.h"

namespace artgen {
namespace {

using namespace palette;

// Builds shots and shield bubbles from translucent layers of one colour, so that a single function
// yields the blue and red or the plain and split versions from its arguments. Each function fills
// a drawing of its own and returns it with its name and purpose; they share no state. Inside a
// function the order of calls is the stacking order, with wide faint glows first and bright cores
// or rims over them. The list at the end fixes the names and the order in which callers receive
// the pictures.
Picture fireball(const std::string& name, const char* color, const char* core,
                 const std::string& purpose) {
  Svg s(40, 60);
  // The tail trails below the ball. The curve only leans towards its control point at y = 66 and
  // turns back at y = 44, so it stays inside the picture.
  s.path("M10 22 Q20 66 30 22 Z",
         fill(s.linear(0, 0, 0, 1, {{0, color, 0.85}, {0.6, color, 0.35}, {1, color, 0}})));
  s.circle(20, 19, 18, fill(s.radial(20, 19, 18, {{0, color, 0.7}, {1, color, 0}})));
  s.circle(20, 19, 11,
           fill(s.radial(20, 19, 11, {{0, "#ffffff"}, {0.4, core}, {1, color}}, true, 17, 15)));
  return {name, purpose, s.str()};
}

Picture beam(const std::string& name, double width, double height, const char* color,
             const std::string& purpose, int rings) {
  Svg s(width, height);
  double w = width, r = width / 2;
  s.rect(0, 0, w, height, r,
         fill(s.linear(0, 0, 1, 0, {{0, color, 0}, {0.5, color, 0.55}, {1, color, 0}})));
  // All widths are fractions of the beam's, so thin and wide beams keep the same look: at 16 wide
  // the coloured core is 6.4 and the white one 2.56.
  s.rect(w * 0.3, 2, w * 0.4, height - 4, w * 0.2, fill(color, 0.95));
  s.rect(w * 0.42, 4, w * 0.16, height - 8, w * 0.08, fill("#ffffff"));
  for (int i = 0; i < rings; ++i) {
    // Centres each ring in an equal share of the height: 5 rings on 240 sit at 24, 72, 120, 168
    // and 216. With no rings the loop never runs, so nothing is divided by zero.
    double y = height * (i + 0.5) / rings;
    s.ellipse(r, y, w * 0.48, w * 0.12, stroke(color, w * 0.06, 0.8));
  }
  return {name, purpose, s.str()};
}

Picture anti_laser_shot() {
  Svg s(40, 40);
  s.circle(20, 20, 19, fill(s.radial(20, 20, 19, {{0, anti_laser, 0.6}, {1, anti_laser, 0}})));
  s.circle(20, 20, 12, stroke(anti_laser, 4, 0.95));
  s.circle(20, 20, 12, stroke("#ffffff", 1.5, 0.8));
  for (int i = 0; i < 4; ++i)
    s.rect(18.75, 1.5, 2.5, 6, 1.25, fill(anti_laser), rotate(45.0 + 90.0 * i, 20, 20));
  s.circle(20, 20, 5, fill(s.radial(20, 20, 5, {{0, "#ffffff"}, {1, anti_laser}})));
  return {"AntiLaser", "anti-laser shot (tag \"anti_laser\"), both sides", s.str()};
}

// Hexagons of a honeycomb that lie wholly inside a circle.
void honeycomb(Svg& s, double cx, double cy, double radius, double cell, const char* color,
               double opacity) {
  // Spacing of a grid of hexagons standing on a corner: columns are the square root of 3 times the
  // cell apart, rows 1.5 times.
  double dx = cell * std::sqrt(3.0), dy = cell * 1.5;
  for (int row = -8; row <= 8; ++row) {
    for (int col = -8; col <= 8; ++col) {
      // Odd rows shift by half a column. The remainder is -1 for negative odd rows, which still
      // counts as true, so both halves of the grid interlock.
      double x = cx + col * dx + (row % 2 ? dx / 2 : 0), y = cy + row * dy;
      // A corner is at most one cell from its centre, so this keeps only whole hexagons: with
      // radius 88 and cell 14, centres up to 74 away. The 8 rows each way are enough while the
      // radius stays small against the cell; for cell 11 they reach 132.
      if (std::hypot(x - cx, y - cy) + cell > radius) continue;
      // Drawn at 0.92 of the cell to leave a gap between neighbours.
      s.polygon(regular_polygon(x, y, cell * 0.92, 6, 0), stroke(color, 1.6, opacity));
    }
  }
}

Picture shield_bubble(const std::string& name, const char* color, bool laser, bool split,
                      const std::string& purpose) {
  Svg s(200, 200);
  s.circle(100, 100, 96,
           fill(s.radial(100, 100, 96, {{0, color, 0.04}, {0.75, color, 0.14}, {1, color, 0.5}})));
  if (laser) honeycomb(s, 100, 100, 88, split ? 11 : 14, color, 0.4);
  if (split) {
    // Three shield segments with gaps between them.
    for (int i = 0; i < 3; ++i) {
      // Each segment covers 88 of its 120 degrees, leaving gaps of 32. The first runs from -74 to
      // 14 and the last ends at 254, so one gap is centred at the top.
      double a0 = (120.0 * i - 90 + 16) * std::numbers::pi / 180;
      double a1 = a0 + 88 * std::numbers::pi / 180;
      auto pt = [](double a, double r) {
        return num(100 + r * std::cos(a)) + " " + num(100 + r * std::sin(a));
      };
      // The large-arc flag of 0 fits only segments under 180 degrees; a longer one would need 1.
      s.path("M" + pt(a0, 93) + " A93 93 0 0 1 " + pt(a1, 93), stroke(color, 8, 0.95));
      s.path("M" + pt(a0, 82) + " A82 82 0 0 1 " + pt(a1, 82), stroke(color, 2.5, 0.6));
    }
  } else {
    s.circle(100, 100, 94, stroke(color, laser ? 6 : 4, 0.9));
    if (laser) s.circle(100, 100, 84, stroke(color, 2, 0.5));
  }
  s.path("M36 64 A74 74 0 0 1 96 28", stroke("#ffffff", 5, 0.45));
  return {name, purpose, s.str()};
}

Picture health_bar(bool fill_part) {
  Svg s(100, 16);
  if (fill_part) {
    // Uses the same rectangle as the red background, so a full bar covers it exactly.
    s.rect(1, 1, 98, 14, 4,
           fill_stroke(s.linear(0, 0, 0, 1, {{0, "#a6ff9a"}, {0.5, "#3fd14f"}, {1, "#1a8a2c"}}),
                       outline, 2));
    s.rect(4, 3.5, 92, 3, 1.5, fill("#ffffff", 0.45));
    return {"HealthBar", "health bar fill (object \"HealthBar\"), scaled by remaining defence",
            s.str()};
  }
  s.rect(1, 1, 98, 14, 4,
         fill_stroke(s.linear(0, 0, 0, 1, {{0, "#c83a3a"}, {1, "#5a0f12"}}), outline, 2));
  return {"HealthBar_Red", "health bar background (object \"HealthBar_Red\")", s.str()};
}

}  // namespace

std::vector<Picture> shot_pictures() {
  return {
      fireball("Fireball_blue", player, player_glow, "player fireball (tag \"fire\")"),
      fireball("Fireball_red", enemy, "#ffd08a", "enemy fireball (tag \"fire\")"),
      beam("Laser_blue", 16, 120, player, "player laser beam (tag \"laser\")", 0),
      beam("Laser_red", 16, 120, enemy, "enemy laser beam (tag \"laser\")", 0),
      anti_laser_shot(),
      beam("LaserBlast", 48, 240, blast,
           "laser-blast beam (tag \"laser_defence_blaster\"), both sides", 5),
      shield_bubble("Shield", shield, false, false,
                    "ordinary shield bubble of E0 (tag \"defence\")"),
      shield_bubble("Shield_laser", laser_shield, true, false,
                    "laser shield bubble of E1 (tag \"laser_defence\")"),
      shield_bubble("Shield_laser_split", laser_shield, true, true,
                    "split laser shield bubble of E2 (tag \"laser_defence\")"),
      health_bar(false),
      health_bar(true),
  };
}

}  // namespace artgen
