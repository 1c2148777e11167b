// Frame animations: the part explosion and the burning base, 100 x 100 per frame.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "pictures.h"

namespace artgen {
namespace {

using namespace palette;
// Builds vector pictures for fight effects as SVG text: two numbered frame sequences and three
// single white flashes. Each builder paints on its own Svg from back to front, so the order of its
// calls decides what covers what, and then returns a name, a description and the finished text.
// Frames share no state: each is worked out from its number alone, with random shapes reseeded per
// frame. The two public functions gather the single flashes and the sequences in separate lists.
constexpr double kPi = std::numbers::pi;

Picture explosion_frame(int frame) {
  Svg s(100, 100);
  // Runs from 0 on the first frame to 1 on the last, so explosion_frames must be at least 2.
  double t = static_cast<double>(frame) / (explosion_frames - 1);
  // Flash grows fast, then the cloud thins out while the ring and sparks fly on.
  double grow = t < 0.3 ? t / 0.3 : 1.0 - (t - 0.3) / 0.7 * 0.45;
  // The radius is 8 at t = 0, peaks at 38 at t = 0.3 and shrinks to 24.5 at t = 1.
  double core_r = 8 + 30 * grow;
  double fade = 1.0 - 0.8 * t;  // the last frame still shows a faint cloud
  if (t > 0.35) {
    // The fixed seed gives a puff the same angle and base distance in every frame, so it drifts
    // outwards instead of jumping about. Each puff takes three draws, and an added or removed draw
    // would move the puffs after it.
    Lcg smoke(99);
    for (int i = 0; i < 6; ++i) {
      double a = smoke.range(0, 2 * kPi), d = smoke.range(8, 22) * (0.6 + t);
      s.circle(50 + d * std::cos(a), 50 + d * std::sin(a), smoke.range(8, 14) * (0.7 + t * 0.6),
               fill("#3a2446", 0.45 * std::min(1.0, (t - 0.35) * 3) * (1.15 - t)));
    }
  }
  // The last stop has no opacity, so the flash melts into its surroundings without a hard rim.
  s.circle(50, 50, core_r,
           fill(s.radial(50, 50, core_r,
                         {{0, "#ffffff", fade},
                          {0.3, "#f6c6ff", fade},
                          {0.7, epic, 0.8 * fade},
                          {1, "#6a1a9a", 0}})));
  // The ring ends at radius 46 with a stroke 2.2 wide, which reaches 47.1 and stays inside the
  // half width of 50.
  double ring_r = 10 + 36 * t;
  s.circle(50, 50, ring_r, stroke("#f0a8ff", 1 + 6 * fade, 0.85 * fade));
  // Reseeded for each frame, so a spark keeps its direction and speed through the whole animation.
  Lcg rng(static_cast<unsigned>(1234));
  for (int i = 0; i < 14; ++i) {
    double a = rng.range(0, 2 * kPi), speed = rng.range(0.6, 1.0);
    // A spark of speed 1 on the last frame starts at 46 and is 3.4 long, so its tip at 49.4 just
    // fits the picture.
    double r0 = 6 + 40 * t * speed, len = 2 + 7 * fade;
    double x0 = 50 + r0 * std::cos(a), y0 = 50 + r0 * std::sin(a);
    double x1 = 50 + (r0 + len) * std::cos(a), y1 = 50 + (r0 + len) * std::sin(a);
    s.line(x0, y0, x1, y1, stroke(i % 2 ? "#ffe6ff" : blast, 2.5, std::max(0.05, fade)));
  }
  return {"Explosion_Purple_" + std::to_string(frame),
          "part explosion, frame " + std::to_string(frame + 1) + " of " +
              std::to_string(explosion_frames),
          s.str()};
}

// Two quadratic curves meet at the tip, which sway moves sideways while the foot stays put. The
// control points stand straight above the foot's corners, so the sides rise upright before they
// bend in. With x 50, base 92, half width 11, height 70 and no sway, the tip is at (50, 22) and
// the control points are at y 53.5.
std::string tongue(double x, double base, double half_width, double height, double sway) {
  return "M" + num(x - half_width) + " " + num(base) + " Q" + num(x - half_width) + " " +
         num(base - height * 0.55) + " " + num(x + sway) + " " + num(base - height) + " Q" +
         num(x + half_width) + " " + num(base - height * 0.55) + " " + num(x + half_width) + " " +
         num(base) + " Z";
}

Picture base_fire_frame(int frame) {
  Svg s(100, 100);
  // Divides by the frame count and not by one less, so the step from the last frame back to frame
  // 0 is as large as the others and the loop has no stutter.
  double phase = 2 * kPi * frame / base_fire_frames;
  // Smoke rises and loops with the flames.
  for (int k = 0; k < 3; ++k) {
    // The puffs are a third of the climb apart. Each wraps from top to bottom as its opacity nears
    // 0, which hides the jump.
    double u = std::fmod(static_cast<double>(frame) / base_fire_frames + k / 3.0, 1.0);
    s.circle(30 + 20 * k + 6 * std::sin(phase + k), 40 - 34 * u, 7 + 8 * u,
             fill("#2a2a30", 0.45 * (1 - u)));
  }
  s.ellipse(50, 88, 44, 12, fill(s.radial(50, 88, 44, {{0, fire_glow, 0.8}, {1, fire, 0}})));
  const double xs[] = {20, 35, 50, 65, 80};
  const double tall[] = {38, 56, 70, 54, 40};
  const char* layers[] = {"#e8321a", fire, fire_glow, "#fff6d8"};
  const double widths[] = {1.0, 0.72, 0.46, 0.22};
  const double heights[] = {1.0, 0.8, 0.58, 0.34};
  // Layers go from wide and red to narrow and pale. All five flames of a layer are drawn before
  // the next layer, because neighbours overlap and would otherwise cover each other's bright
  // cores.
  for (int layer = 0; layer < 4; ++layer) {
    for (int k = 0; k < 5; ++k) {
      // Height swings between 56 and 100 percent, with an offset per flame so they don't pulse
      // together. The phase must keep a whole multiplier or the loop would no longer close.
      double h = tall[k] * (0.78 + 0.22 * std::sin(phase + k * 1.7)) * heights[layer];
      double sway = 5 * std::sin(phase * 1.0 + k * 2.3);
      s.path(tongue(xs[k], 92, 11 * widths[layer], h, sway * heights[layer]),
             fill(layers[layer], layer == 0 ? 0.85 : 0.95));
    }
  }
  return {"Base_Fire_" + std::to_string(frame),
          "burning base (loops), frame " + std::to_string(frame + 1) + " of " +
              std::to_string(base_fire_frames),
          s.str()};
}

// A soft round glow: the flash where a fireball lands.
Picture spark() {
  Svg s(64, 64);
  s.circle(32, 32, 32,
           fill(s.radial(32, 32, 32,
                         {{0, "#ffffff", 1},
                          {0.25, "#ffffff", 0.85},
                          {0.6, "#ffffff", 0.25},
                          {1, "#ffffff", 0}})));
  return {"Spark", "flash where a shot lands", s.str()};
}

// A short flame cone pointing up from its base at the bottom: a gun's muzzle flash.
Picture muzzle() {
  Svg s(40, 64);
  s.ellipse(20, 52, 18, 12, fill(s.radial(20, 52, 18, {{0, "#ffffff", 0.9}, {1, "#ffffff", 0}})));
  s.path("M6 56 Q10 30 20 2 Q30 30 34 56 Z",
         fill(s.linear(0, 0, 0, 1,
                       {{0, "#ffffff", 0}, {0.45, "#ffffff", 0.55}, {1, "#ffffff", 0.95}})));
  s.path("M13 56 Q16 38 20 20 Q24 38 27 56 Z", fill("#ffffff", 0.9));
  return {"Muzzle", "muzzle flash, pointing up from its base", s.str()};
}

// A bright arc, bowed upwards and fading at both ends: where a shield stops a shot (turned
// so that it bows away from the shield's centre).
Picture shimmer() {
  Svg s(160, 48);
  const std::string band = s.linear(0, 0, 1, 0,
                                    {{0, "#ffffff", 0},
                                     {0.25, "#ffffff", 0.7},
                                     {0.5, "#ffffff", 1},
                                     {0.75, "#ffffff", 0.7},
                                     {1, "#ffffff", 0}});
  // The control point lies above the picture, but the curve itself only rises to y 18. The lower
  // edge rises to y 27, so the band is 9 thick in the middle and pointed at its ends.
  s.path("M4 44 Q80 -8 156 44 Q80 10 4 44 Z", fill(band));
  s.path("M24 40 Q80 4 136 40", stroke("#ffffff", 3, 0.8));
  return {"Shimmer", "a shield's shimmer where it stops a shot", s.str()};
}

}  // namespace

std::vector<Picture> fight_effect_pictures() {
  return {spark(), muzzle(), shimmer()};
}

std::vector<Picture> effect_pictures() {
  std::vector<Picture> out;
  for (int f = 0; f < explosion_frames; ++f)
    out.push_back(explosion_frame(f));
  for (int f = 0; f < base_fire_frames; ++f)
    out.push_back(base_fire_frame(f));
  return out;
}

}  // namespace artgen
