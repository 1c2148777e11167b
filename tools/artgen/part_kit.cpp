// The drawing kit every part picture is made with: armour, lamps, orbs, barrels, emitters.
#include "part_kit.h"

#include <string>

namespace artgen {

using namespace palette;

// Adds layered shapes to the drawing the caller passes in, so the order of calls is the stacking
// order: the hull goes down first and whatever is drawn later covers it. The fill helpers register
// a gradient in that same drawing and return the string that refers to it, so the result belongs
// to that drawing only. Barrels and emitters are laid out upright and then turned about a pivot.
std::string steel_fill(Svg& s, const char* top, const char* bottom) {
  return s.linear(0, 0, 0, 1, {{0, top}, {0.55, steel}, {1, bottom}});
}

void hull(Svg& s, double inset, double radius) {
  // The default inset of 8 gives a plate of 84, from 8 to 92 on both axes.
  double w = kPartSize - 2 * inset;
  s.rect(inset + 2, inset + 3, w, w, radius, fill("#000000", 0.35));
  s.rect(inset, inset, w, w, radius, fill_stroke(steel_fill(s), outline, 3));
  // The smaller radius keeps the inner line parallel to the plate's corner, so radius must be at
  // least 5.
  s.rect(inset + 6, inset + 6, w - 12, w - 12, radius - 5, stroke(highlight, 1.5, 0.3));
  // Only three corners get a rivet; the lower left is left free for the rarity lamp.
  for (Point p : {Point{inset + 9, inset + 9}, Point{kPartSize - inset - 9, inset + 9},
                  Point{kPartSize - inset - 9, kPartSize - inset - 9}})
    s.circle(p.x, p.y, 2.2, fill_stroke(rivet, outline, 0.8));
}

void rarity_light(Svg& s, const char* color, double x, double y) {
  s.circle(x, y, 4.5, fill_stroke(color, outline, 1.5));
  s.circle(x - 1.3, y - 1.3, 1.4, fill("#ffffff", 0.75));
}

void orb(Svg& s, double cx, double cy, double r, const char* color, const char* deep) {
  // The halo fades to nothing at 1.6 times the radius: an orb of 10 tints its surroundings out to
  // 16.
  s.circle(cx, cy, r * 1.6, fill(s.radial(cx, cy, r * 1.6, {{0, color, 0.55}, {1, color, 0}})));
  s.circle(cx, cy, r,
           fill_stroke(s.radial(cx, cy, r, {{0, "#ffffff"}, {0.35, color}, {1, deep}}, true,
                                cx - r * 0.3, cy - r * 0.3),
                       outline, 1.6));
}

void barrel(Svg& s, double cx, double top, double bottom, double w, double deg, Point pivot) {
  std::string t = deg != 0 ? rotate(deg, pivot.x, pivot.y) : "";
  std::string metal = s.linear(0, 0, 1, 0, {{0, steel_dark}, {0.45, "#9aa7b8"}, {1, steel_dark}});
  s.rect(cx - w / 2, top, w, bottom - top, 2, fill_stroke(metal, outline, 2), t);
  s.rect(cx - w / 2 - 1, top, w + 2, 7, 1.5, fill_stroke(fire, outline, 1.6), t);
  s.rect(cx - w / 2 + 1.5, top + 1.5, w - 3, 2.5, 1, fill(fire_glow, 0.9), t);
}

void emitter(Svg& s, double cx, double top, double bottom, double deg, Point pivot,
             const char* glow) {
  std::string t = deg != 0 ? rotate(deg, pivot.x, pivot.y) : "";
  // Back to front: a faint glow, the coloured core, its white centre, then the rails. The core
  // ends 2 from the axis and the rails begin at 3.5, which leaves 1.5 for the glow to show
  // through.
  s.rect(cx - 6.5, top, 13, bottom - top, 3, fill(glow, 0.18), t);
  s.rect(cx - 2, top + 2, 4, bottom - top - 2, 2, fill(glow, 0.95), t);
  s.rect(cx - 0.7, top + 3, 1.4, bottom - top - 4, 0.7, fill("#ffffff"), t);
  s.rect(cx - 7, top + 4, 3.5, bottom - top - 4, 1.5, fill_stroke(steel_light, outline, 1.5), t);
  s.rect(cx + 3.5, top + 4, 3.5, bottom - top - 4, 1.5, fill_stroke(steel_light, outline, 1.5), t);
  // The group gives the muzzle glow the same turn as the rectangles, so it stays at the end of the
  // rails.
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

}  // namespace artgen
