#pragma once

#include <string>

#include "pictures.h"

// What the part pictures are drawn with (part_pictures.cpp, gun_pictures.cpp): a square of
// kPartSize, pointing up.
namespace artgen {

inline constexpr double kPartSize = 100;

std::string steel_fill(Svg& s, const char* top = palette::steel_light,
                       const char* bottom = palette::steel_dark);
// The armoured plate every part sits on; guns and devices are drawn over it.
void hull(Svg& s, double inset = 8, double radius = 12);
// A small lamp in the rarity colour, so a part's rarity reads at a glance on the ship too.
void rarity_light(Svg& s, const char* color, double x = 18, double y = 82);
// A glowing ball (lens, orb, core) with a white centre.
void orb(Svg& s, double cx, double cy, double r, const char* color, const char* deep);
// A gun barrel pointing up from `bottom` to `top`, turned by `deg` about `pivot`.
void barrel(Svg& s, double cx, double top, double bottom, double w, double deg, Point pivot);
// A laser emitter: two rails with a glowing core between them.
void emitter(Svg& s, double cx, double top, double bottom, double deg, Point pivot,
             const char* glow = palette::laser);
std::string turret_fill(Svg& s, double cx, double cy, double r);
Picture finish(const std::string& name, const std::string& purpose, const Svg& s);

// The guns, by level, with the lamp of their rarity.
Picture fire_gun(int level, const char* rarity);
Picture laser_gun(int level, const char* rarity);
Picture anti_laser_gun(int level, const char* rarity);

}  // namespace artgen
