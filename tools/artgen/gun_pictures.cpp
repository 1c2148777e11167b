// Gun pictures: fireball guns, lasers and anti-lasers, by level.
#include <string>

#include "part_kit.h"

namespace artgen {

using namespace palette;

// Draws the pictures of three gun families, with the level choosing the shape. Each function lays
// down the hull first, then the weapon from back to front, an orb in the family's colour and the
// rarity light, and hands the canvas to finish with a code made of a letter and the level. Barrels
// and emitters come before the turret or housing, which covers the ends where they meet. The first
// two functions give the heaviest design to a level outside 0 to 3 and return from inside the
// switch, while the last knows just a large and a small form.
Picture fire_gun(int level, const char* rarity) {
  Svg s(kPartSize, kPartSize);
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
      // The straight barrel comes after the slanted pair so that it lies on top where the three
      // cross.
      barrel(s, 50, 6, 56, 10, 0, c);
      s.circle(c.x, c.y, 23, fill_stroke(turret_fill(s, c.x, c.y, 23), outline, 2.5));
      break;
    case 3: {
      // The ring of barrels needs the middle of the picture as its centre, not the lower turret
      // point c, to reach equally far on all sides.
      const Point o{50, 50};
      for (int i = 0; i < 8; ++i)
        barrel(s, 50, 7, 50, 8, 45.0 * i, o);
      // The turn of 22.5 degrees is half the 45 degree step between barrels, so the flat sides of
      // the octagon face them.
      s.polygon(regular_polygon(o.x, o.y, 25, 8, 22.5),
                fill_stroke(turret_fill(s, o.x, o.y, 25), outline, 2.5));
      s.polygon(regular_polygon(o.x, o.y, 16, 8, 22.5), stroke(highlight, 1.5, 0.4));
      break;
    }
    // Returns by itself, because the shared ending below places the orb elsewhere and its list of
    // names has no entry for this gun.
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
      // The clamp is drawn after the three barrels so that it runs across them.
      s.rect(36, 20, 28, 6, 2, fill_stroke(steel, outline, 1.8));
      s.circle(50, 44, 15, fill_stroke(turret_fill(s, 50, 44, 15), outline, 2.5));
      for (int i = 0; i < 6; ++i) {
        // Takes one corner of a hexagon per pass, so the loop count must not exceed the 6 corners
        // asked for.
        auto p = regular_polygon(50, 44, 9, 6, 0)[static_cast<size_t>(i)];
        s.circle(p.x, p.y, 2.6, fill_stroke(steel_dark, outline, 1));
      }
      orb(s, 50, 70, 6, fire, "#8a2a00");
      rarity_light(s, rarity);
      return finish("A4", "Minigun", s);
    }
  }
  // The orb follows the centre of the turret, which is at y 50 for the octagon and y 58 for the
  // others.
  orb(s, level == 3 ? 50 : c.x, level == 3 ? 50 : c.y, 7, fire, "#8a2a00");
  rarity_light(s, rarity);
  const char* names[] = {"Basic fire: one fireball barrel", "Double fire: two barrels",
                         "Triple fire: three barrels in a fan",
                         "Octagon fire: eight barrels all round"};
  // Only levels 0 to 3 get here, which keeps the index inside the four names.
  return finish("A" + std::to_string(level), names[level], s);
}

// Follows the plan of fire_gun, with emitters in place of barrels and a tapered housing in place
// of the round turret.
Picture laser_gun(int level, const char* rarity) {
  Svg s(kPartSize, kPartSize);
  hull(s);
  const Point c{50, 60};
  // One outline scaled by its half width: 17 gives a top 18.7 wide, shoulders 34 wide and a foot
  // 27.2 wide. The heights are fixed, so a wider housing is not a taller one.
  auto housing = [&](double half_width) {
    s.polygon({{50 - half_width * 0.55, 36},
               {50 + half_width * 0.55, 36},
               {50 + half_width, 52},
               {50 + half_width * 0.8, 84},
               {50 - half_width * 0.8, 84},
               {50 - half_width, 52}},
              fill_stroke(steel_fill(s, "#8595ab", "#262d39"), outline, 2.5));
  };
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
      // The housing has a front and a back, so the all-round gun takes a turned octagon instead.
      s.polygon(regular_polygon(o.x, o.y, 22, 8, 22.5),
                fill_stroke(turret_fill(s, o.x, o.y, 22), outline, 2.5));
      orb(s, 50, 50, 10, laser, "#0b4a80");
      break;
    }
    default: {
      // Laser blast: a heavy cannon with charging coils, magenta like its beam.
      s.rect(24, 46, 52, 42, 8, fill_stroke(steel_fill(s, "#8595ab", "#262d39"), outline, 2.5));
      s.rect(36, 6, 28, 48, 4, fill_stroke(steel_fill(s, "#7b8aa0", "#2a313d"), outline, 2.5));
      // The gradient runs across the bore, white in the middle and coloured at both sides, so it
      // looks like a glowing channel.
      s.rect(44, 6, 12, 46, 3,
             fill(s.linear(0, 0, 1, 0, {{0, blast, 0.6}, {0.5, "#ffffff"}, {1, blast, 0.6}})));
      // The coils are 34 wide over a barrel of 28, so they stick out by 3 on each side, and they
      // cross the glowing channel because they come after it.
      for (double y : {14.0, 24.0, 34.0})
        s.rect(33, y, 34, 5, 2, fill_stroke(blast, outline, 1.5));
      orb(s, 32, 70, 7, blast, "#5a0a6e");
      orb(s, 68, 70, 7, blast, "#5a0a6e");
      orb(s, 50, 66, 9, blast, "#5a0a6e");
      rarity_light(s, rarity);
      return finish("B4", "Laser blast: heavy cannon whose beam harms only laser shields", s);
    }
  }
  rarity_light(s, rarity);
  const char* names[] = {"Laser: one laser emitter", "Double Laser: two emitters",
                         "Triple laser: three emitters in a fan",
                         "Octagon laser: eight emitters all round"};
  return finish("B" + std::to_string(level), names[level], s);
}

// Only level 1 draws the large dish. Any other level draws the small one, though the number still
// goes into the picture's code.
Picture anti_laser_gun(int level, const char* rarity) {
  Svg s(kPartSize, kPartSize);
  hull(s);
  bool big = level == 1;
  s.circle(50, 66, big ? 20 : 16, fill_stroke(turret_fill(s, 50, 66, 20), outline, 2.5));
  // The stalk carries the orb at its upper end. It is drawn after the turret and before the dish,
  // so the dish passes in front of it.
  s.rect(47, 30, 6, 34, 2, fill_stroke(steel_light, outline, 1.5));
  if (big) {
    // Two curves between the same end points make a crescent. Here they reach y 59 and y 48 in the
    // middle, so the dish is 11 thick; the small one reaches 56 and 48 and is 8 thick.
    s.path("M12 34 Q50 84 88 34 Q50 62 12 34 Z",
           fill_stroke(steel_fill(s, "#a3b1c4", "#3a4352"), outline, 2.5));
    s.path("M22 24 Q50 6 78 24", stroke(anti_laser, 3, 0.8));
    s.path("M32 14 Q50 2 68 14", stroke(anti_laser, 2.5, 0.5));
  } else {
    s.path("M22 38 Q50 74 78 38 Q50 58 22 38 Z",
           fill_stroke(steel_fill(s, "#a3b1c4", "#3a4352"), outline, 2.5));
    s.path("M34 22 Q50 10 66 22", stroke(anti_laser, 3, 0.75));
  }
  // Drawn after the stalk to cover its upper end.
  orb(s, 50, 30, big ? 8.5 : 6.5, anti_laser, "#2a6e0a");
  rarity_light(s, rarity);
  return finish(
      "C" + std::to_string(level),
      big ? "Medium Anti Laser: large deflector dish" : "Small Anti Laser: deflector dish", s);
}

}  // namespace artgen
