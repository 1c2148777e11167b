// Interface pictures: background, panels, buttons, slots, stars, badges, marks and icons.
// Pictures meant to be coloured by the game (tile, selection, bar, prize frame) are white.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "pictures.h"

namespace artgen {
namespace {

using namespace palette;
// Draws the pictures of the menus and the fight's interface as SVG text, each on a canvas of its
// own size. A builder paints from back to front, usually shadow, body, then highlight or mark, and
// returns name, purpose and text as a Picture. Variants share a builder, which takes a flag,
// colours or a number, so that their shapes stay aligned. The public function at the end calls the
// builders and settles the names, colours and numbers they are given.
constexpr double kPi = std::numbers::pi;

// Paints sky, clouds, small stars and bright stars in that order, so the stars shine through the
// clouds.
Picture starfield() {
  Svg s(1080, 1920);
  s.rect(0, 0, 1080, 1920, 0,
         fill(s.linear(0, 0, 0, 1, {{0, "#03050c"}, {0.5, "#0a1030"}, {1, "#140a26"}})));
  struct Cloud {
    double x, y, r;
    const char* color;
    double opacity;
  };
  // Each cloud fades from its own opacity to 0 in the same colour, so overlapping clouds blend
  // without visible edges.
  for (Cloud c : {Cloud{300, 480, 520, "#1d3a8a", 0.35}, Cloud{820, 1280, 620, "#5a1d7a", 0.3},
                  Cloud{180, 1680, 380, "#0f6a7a", 0.22}, Cloud{900, 300, 300, "#3a1d6a", 0.2}})
    s.circle(c.x, c.y, c.r,
             fill(s.radial(c.x, c.y, c.r, {{0, c.color, c.opacity}, {1, c.color, 0}})));
  // A fixed seed makes each run draw the same sky. Small and bright stars share this generator, so
  // changing the number of small stars, or the draws each one takes, also moves the bright ones.
  Lcg rng(2024);
  const char* tints[] = {"#ffffff", "#cfe3ff", "#fff1d6", "#e6d6ff"};
  for (int i = 0; i < 420; ++i) {
    double x = rng.range(0, 1080), y = rng.range(0, 1920);
    double size = rng.next();
    // Squaring favours small stars: a draw of 0.5 gives radius 1.25, and only a draw near 1 comes
    // close to 2.6.
    double r = 0.8 + 1.8 * size * size;
    s.circle(x, y, r, fill(tints[i % 4], rng.range(0.3, 1.0)));
  }
  for (int i = 0; i < 14; ++i) {
    // The margin of 40 keeps a bright star whole: its rays reach at most 22 * 1.4 = 30.8 from its
    // centre.
    double x = rng.range(40, 1040), y = rng.range(40, 1880), r = rng.range(10, 22);
    s.circle(x, y, r, fill(s.radial(x, y, r, {{0, "#dbe9ff", 0.7}, {1, "#dbe9ff", 0}})));
    // Two thin ellipses, one lying and one standing, make the cross of rays.
    s.ellipse(x, y, r * 1.4, 1.2, fill("#ffffff", 0.7));
    s.ellipse(x, y, 1.2, r * 1.4, fill("#ffffff", 0.7));
    s.circle(x, y, 2.6, fill("#ffffff"));
  }
  return {"Starfield", "background of every scene (portrait)", s.str()};
}

Picture panel() {
  Svg s(400, 300);
  // The stroke is centred on the outline, so 2 of its 4 units lie outside the rectangle. The inset
  // of 4 keeps them from being cut off at the picture's edge.
  s.rect(4, 4, 392, 292, 24,
         fill_stroke(s.linear(0, 0, 0, 1, {{0, "#1c2846"}, {1, "#0b111f"}}), "#5d7fb8", 4, 0.95));
  s.rect(14, 14, 372, 272, 16, stroke("#9fc2ff", 2, 0.25));
  s.rect(24, 8, 352, 10, 5, fill("#ffffff", 0.08));
  return {"Panel", "panel background (win, fail, start, details, reset)", s.str()};
}

// The caller gives the upper and lower colour of the face, while shape, shadow and gloss stay the
// same for every button. The name becomes the picture's name, so it must be different for each
// one.
Picture button(const std::string& name, const char* top, const char* bottom,
               const std::string& purpose) {
  Svg s(300, 100);
  // The shadow ends at y 96 and the face at y 90, so a dark strip of 6 shows below and lifts the
  // button.
  s.rect(4, 8, 292, 88, 30, fill("#000000", 0.35));
  s.rect(4, 4, 292, 86, 30, fill_stroke(s.linear(0, 0, 0, 1, {{0, top}, {1, bottom}}), outline, 3));
  s.rect(18, 10, 264, 30, 15, fill("#ffffff", 0.22));
  return {name, purpose, s.str()};
}

Picture level_button() {
  Svg s(120, 120);
  s.rect(6, 10, 108, 106, 24, fill("#000000", 0.35));
  // The same rectangle is used for a boss level's button, so both kinds line up on the map.
  s.rect(6, 6, 108, 106, 24,
         fill_stroke(s.linear(0, 0, 0, 1, {{0, "#3f6fb8"}, {1, "#16284a"}}), "#8fb8ff", 3));
  s.rect(16, 12, 88, 28, 14, fill("#ffffff", 0.16));
  return {"Button_level", "level button of the level map", s.str()};
}

// A boss level's button: the level button in the enemy's red with a gold rim and horns.
Picture boss_level_button() {
  Svg s(120, 120);
  s.rect(6, 10, 108, 106, 24, fill("#000000", 0.35));
  s.rect(6, 6, 108, 106, 24,
         fill_stroke(s.linear(0, 0, 0, 1, {{0, "#d0463a"}, {1, "#4a1010"}}), "#ffc94a", 4));
  s.rect(16, 12, 88, 28, 14, fill("#ffffff", 0.16));
  // The sign mirrors the horn about x 60. The right one has its tip at (119, 2) and the left one
  // at (1, 2), both just inside the picture.
  for (double side : {1.0, -1.0}) {
    const double x = 60 + side * 50;
    s.polygon({{x, 26}, {x + side * 9, 2}, {x - side * 12, 14}},
              fill_stroke("#ffc94a", outline, 2));
  }
  return {"Button_level_boss", "level button of a boss level (every tenth)", s.str()};
}

// The boss mark: a horned skull on a red disc, on a boss level's button and start panel.
Picture boss_badge() {
  Svg s(64, 64);
  s.circle(32, 34, 29, fill("#000000", 0.35));
  s.circle(32, 32, 28,
           fill_stroke(
               s.radial(32, 32, 28, {{0, "#ff8a6a"}, {0.6, enemy}, {1, "#7a1010"}}, true, 26, 24),
               "#ffc94a", 3));
  // The horns come before the skull so that the skull lies in front of them.
  for (double side : {1.0, -1.0})
    s.polygon({{32 + side * 10, 20}, {32 + side * 22, 6}, {32 + side * 17, 23}},
              fill_stroke("#ffc94a", outline, 1.5));
  s.circle(32, 29, 13, fill_stroke("#f4efe6", outline, 2));
  // The jaw overlaps the lower part of the skull and so covers its outline there, which joins the
  // two into one shape. The teeth must follow, as the jaw would hide them.
  s.rect(24, 36, 16, 10, 3, fill_stroke("#f4efe6", outline, 2));
  s.circle(27, 29, 3.6, fill(outline));
  s.circle(37, 29, 3.6, fill(outline));
  s.line(29, 39, 29, 45, stroke(outline, 1.6));
  s.line(32, 39, 32, 45, stroke(outline, 1.6));
  s.line(35, 39, 35, 45, stroke(outline, 1.6));
  return {"Boss", "mark of a boss level: its button and its start panel", s.str()};
}

// The first fight's hint: a finger on the screen, dragging from side to side.
Picture finger() {
  Svg s(200, 200);
  // One style serves both arrows. Round caps and joins let a shaft and its head run together
  // without a notch at the tip.
  Style arrow = stroke("#ffffff", 6, 0.9);
  arrow.linecap = "round";
  arrow.linejoin = "round";
  s.polyline({{34, 46}, {14, 62}, {34, 78}}, arrow);
  s.polyline({{166, 46}, {186, 62}, {166, 78}}, arrow);
  s.line(16, 62, 60, 62, arrow);
  s.line(140, 62, 184, 62, arrow);
  // The rings are centred on the fingertip and drawn before the hand, so they seem to spread out
  // from under the touch.
  s.circle(100, 44, 24, stroke(player_glow, 4, 0.8));
  s.circle(100, 44, 36, stroke(player_glow, 2.5, 0.4));
  Style skin = fill_stroke(s.linear(0, 0, 1, 0, {{0, "#ffe3c8"}, {1, "#e8b48c"}}), outline, 3.5);
  // The fingers and the thumb come first and the palm last of the skin shapes, so that the palm
  // covers their lower ends and the hand looks like one piece.
  s.rect(86, 30, 28, 92, 14, skin);
  s.rect(112, 84, 24, 56, 12, skin);
  s.rect(134, 92, 22, 52, 11, skin);
  // The rotation names the ellipse's own centre, so the thumb turns on the spot. Moving the
  // ellipse means changing both pairs of numbers.
  s.ellipse(72, 128, 14, 28, skin, "rotate(-28 72 128)");
  s.rect(80, 100, 78, 84, 30, skin);
  s.rect(92, 36, 16, 12, 6, fill("#ffffff", 0.55));
  return {"Hint_finger", "hint of the first fight: drag the ship with a finger", s.str()};
}

// Both kinds have the same measurements and differ in colour and in the dashed frame of the
// storage slot.
Picture slot(bool storage) {
  Svg s(100, 100);
  Style frame =
      fill_stroke(storage ? "#1a1228" : "#0e1626", storage ? "#7a5aa8" : "#3f5f90", 2.5, 0.8);
  if (storage) frame.dash = "10 6";
  s.rect(4, 4, 92, 92, 10, frame);
  for (Point p : {Point{10, 10}, Point{90, 10}, Point{90, 90}, Point{10, 90}}) {
    // The signs make the two arms of each corner mark point inwards. For the corner (90, 10) they
    // are -8 and 8, which gives the points (90, 18), (90, 10) and (82, 10).
    double dx = p.x < 50 ? 8 : -8, dy = p.y < 50 ? 8 : -8;
    s.polyline({{p.x, p.y + dy}, {p.x, p.y}, {p.x + dx, p.y}},
               stroke(storage ? "#c9a8ff" : "#8fb8ff", 2, 0.7));
  }
  return {storage ? "Slot_storage" : "Slot",
          storage ? "storage slot of the ship editor"
                  : "grid slot of the ship editor (ship and enemy grids)",
          s.str()};
}

Picture white_tile() {
  Svg s(100, 100);
  s.rect(2, 2, 96, 96, 14, fill("#ffffff"));
  return {"Tile", "white rounded tile, coloured by the game (part_bg, rarity line, tiles)",
          s.str()};
}

Picture selection() {
  // Mostly a frame; the faint fill makes the coloured highlight glow behind the part.
  Svg out(100, 100);
  // The fill and the frame are separate rectangles because they need different opacities.
  out.rect(4, 4, 92, 92, 14, fill("#ffffff", 0.22));
  out.rect(4, 4, 92, 92, 14, stroke("#ffffff", 5));
  for (Point p : {Point{4, 4}, Point{96, 4}, Point{96, 96}, Point{4, 96}})
    out.circle(p.x, p.y, 6, fill("#ffffff"));
  return {"Selection", "highlight of the part pressed last, white (coloured by rarity)", out.str()};
}

Picture bar() {
  Svg s(200, 24);
  // The corner radius of 11 is half the height of 22, which makes both ends full half circles.
  s.rect(1, 1, 198, 22, 11, fill("#ffffff"));
  return {"Bar", "white bar, coloured by the game (power comparison bars)", s.str()};
}

Picture prize_frame() {
  Svg out(100, 100);
  // The glow grows outwards. The gradient's radius of 66 is about the distance from the centre to
  // a square corner of the frame, so the corners are the brightest and the middle stays almost
  // clear for the prize.
  out.rect(4, 4, 92, 92, 16,
           fill(out.radial(50, 50, 66, {{0, "#ffffff", 0.05}, {1, "#ffffff", 0.45}})));
  out.rect(4, 4, 92, 92, 16, stroke("#ffffff", 6));
  out.rect(12, 12, 76, 76, 10, stroke("#ffffff", 2, 0.5));
  return {"Prise_frame", "frame of a falling prize, white (coloured by rarity)", out.str()};
}

Picture star_picture(bool on) {
  Svg s(100, 100);
  // Both states use the same points, so an earned star covers an unearned one exactly. The centre
  // is at 53 because a five-pointed star standing on two points reaches further up than down:
  // about 7 units stay free above and 10 below.
  auto pts = star_polygon(50, 53, 46, 20, 5);
  if (on) {
    // The halo comes first and shows only between the star's points and around them.
    s.circle(50, 53, 48, fill(s.radial(50, 53, 48, {{0, "#ffd84a", 0.5}, {1, "#ffd84a", 0}})));
    s.polygon(pts,
              fill_stroke(s.linear(0, 0, 0, 1, {{0, "#fff6b0"}, {0.5, "#ffc21a"}, {1, "#c47a00"}}),
                          "#6a3a00", 3));
    s.polygon(star_polygon(50, 53, 26, 11, 5), fill("#ffffff", 0.35));
  } else {
    s.polygon(pts, fill_stroke("#1e2532", "#56627a", 3));
  }
  return {on ? "Star_on" : "Star_off", on ? "star earned" : "star not earned", s.str()};
}

Picture lock() {
  Svg s(100, 100);
  // The same path is stroked twice, 13 wide in dark and then 8 wide in light, which leaves an
  // outline of 2.5 on each side. The arc's radius of 18 is half the gap between the legs, so the
  // top is a half circle.
  s.path("M32 48 L32 34 A18 18 0 0 1 68 34 L68 48", stroke(outline, 13));
  s.path("M32 48 L32 34 A18 18 0 0 1 68 34 L68 48", stroke("#b8c4d4", 8));
  // Drawn after the shackle, whose legs end at y 48, to hide their ends behind the body that
  // begins at y 44.
  s.rect(20, 44, 60, 46, 10,
         fill_stroke(s.linear(0, 0, 0, 1, {{0, "#ffd86a"}, {1, "#b07a10"}}), outline, 3));
  s.circle(50, 62, 7, fill(outline));
  s.rect(47, 64, 6, 14, 2, fill(outline));
  return {"Lock", "lock on a level not yet opened", s.str()};
}

Picture badge_unknown() {
  Svg s(64, 64);
  // The shadow disc is larger by 1 and lower by 2 than the badge, so it shows mainly along the
  // bottom.
  s.circle(32, 33, 29, fill("#000000", 0.35));
  s.circle(
      32, 31, 28,
      fill_stroke(s.radial(32, 31, 28, {{0, "#f0a8ff"}, {0.6, epic}, {1, "#6a1a9a"}}, true, 26, 24),
                  outline, 3));
  // An open stroke forms the hook and stem of the question mark, and the circle after it is the
  // dot.
  s.path("M23 24 Q23 13 32 13 Q41 13 41 22 Q41 28 32 31 L32 37", stroke("#ffffff", 6));
  s.circle(32, 46, 3.8, fill("#ffffff"));
  return {"NewPart_unknown", "badge: this locked level brings a part not met before", s.str()};
}

Picture badge_saw() {
  Svg s(64, 64);
  s.circle(32, 33, 29, fill("#000000", 0.35));
  s.circle(32, 31, 28,
           fill_stroke(s.radial(32, 31, 28, {{0, "#fff2a8"}, {0.6, "#ffc21a"}, {1, "#a86a00"}},
                                true, 26, 24),
                       outline, 3));
  // A small gun part with a sparkle: the new part can be met in this open level.
  s.rect(18, 26, 22, 22, 4, fill_stroke(steel, outline, 2));
  // The barrel reaches down to y 32, past the block's upper edge at y 26, so no gap shows between
  // them.
  s.rect(26, 12, 6, 20, 2, fill_stroke(steel_light, outline, 2));
  s.circle(29, 37, 5, fill_stroke(fire, outline, 1.5));
  s.polygon(star_polygon(45, 20, 10, 3, 4), fill_stroke("#ffffff", outline, 1.2));
  return {"NewPart_saw", "badge: this open level brings a part not met before", s.str()};
}

Picture new_mark() {
  Svg s(80, 40);
  s.rect(2, 3, 76, 35, 10, fill("#000000", 0.35));
  s.rect(2, 2, 76, 34, 10,
         fill_stroke(s.linear(0, 0, 0, 1, {{0, "#ff7a8a"}, {1, "#c8142e"}}), outline, 2.5));
  // The letters are drawn as lines and not as text, so the picture looks the same whatever fonts
  // are installed.
  Style letter = stroke("#ffffff", 3.6);
  s.polyline({{14, 28}, {14, 10}, {26, 28}, {26, 10}}, letter);
  s.polyline({{45, 10}, {33, 10}, {33, 28}, {45, 28}}, letter);
  // The open outline before this lacks the middle bar of the E, which is added here.
  s.line(33, 19, 42, 19, letter);
  s.polyline({{51, 10}, {55.5, 28}, {60.5, 16}, {65.5, 28}, {70, 10}}, letter);
  return {"New", "\"New\" mark on a part won since the last visit", s.str()};
}

// The number selects the drawing and has no tie to the name, so the caller must pair them
// correctly. A number without a case of its own, such as 7, gets the advert screen.
Picture icon(const std::string& name, const std::string& purpose, int kind) {
  Svg s(64, 64);
  Style line = stroke("#ffffff", 7);
  switch (kind) {
    case 0:
      s.polyline({{40, 12}, {20, 32}, {40, 52}}, line);
      break;
    case 1:
      s.polyline({{24, 12}, {44, 32}, {24, 52}}, line);
      break;
    case 2:
      // The white stroke of 4 around the white fill makes the triangle larger by 2 on each side.
      s.polygon({{20, 10}, {52, 32}, {20, 54}}, fill_stroke("#ffffff", "#ffffff", 4));
      break;
    case 3:  // ship editor: a grid with the base cell lit
      // Cells of 14 stand 17 apart, at 8, 25 and 42. The last ends at 56, so the margin is 8 on
      // both sides.
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
          s.rect(8 + x * 17, 8 + y * 17, 14, 14, 3,
                 fill(x == 1 && y == 1 ? player_glow : "#ffffff"));
      break;
    case 4: {  // restart: a circular arrow
      double cx = 32, cy = 34, r = 18;
      // Gives the point of the circle at an angle in degrees. As y grows downwards, larger angles
      // go clockwise and -90 is the top.
      auto at = [&](double deg) {
        double a = deg * kPi / 180;
        return Point{cx + r * std::cos(a), cy + r * std::sin(a)};
      };
      Point a = at(-60), b = at(-130);
      // The flags 1 1 ask for the long way round, clockwise: 290 degrees from -60 to -130, leaving
      // a gap of 70 at the top. The 18 in the text repeats r, so both must change together.
      s.path("M" + num(a.x) + " " + num(a.y) + " A18 18 0 1 1 " + num(b.x) + " " + num(b.y),
             stroke("#ffffff", 7));
      double t = -130 * kPi / 180;
      // Here dir is the clockwise tangent at the arc's end and perp lies across the line. The
      // arrowhead's tip is 10 ahead, pointing into the gap, and its base is 18 wide over a stroke
      // of 7.
      Point dir{-std::sin(t), std::cos(t)}, perp{-dir.y, dir.x};
      s.polygon({{b.x + dir.x * 10, b.y + dir.y * 10},
                 {b.x + perp.x * 9, b.y + perp.y * 9},
                 {b.x - perp.x * 9, b.y - perp.y * 9}},
                fill("#ffffff"));
      break;
    }
    case 5:
      s.polygon({{32, 8}, {58, 30}, {50, 30}, {50, 56}, {14, 56}, {14, 30}, {6, 30}},
                fill("#ffffff"));
      // The door is a dark shape over the white house and not a hole in it.
      s.rect(27, 38, 10, 18, 2, fill(outline, 0.8));
      break;
    case 6:
      s.line(14, 14, 50, 50, line);
      s.line(50, 14, 14, 50, line);
      break;
    case 8:  // pause: two bars
      s.rect(16, 12, 11, 40, 3, fill("#ffffff"));
      s.rect(37, 12, 11, 40, 3, fill("#ffffff"));
      break;
    case 9:     // sound: a speaker with its waves
    case 10: {  // muted: the speaker crossed out
      s.polygon({{8, 24}, {20, 24}, {34, 12}, {34, 52}, {20, 40}, {8, 40}}, fill("#ffffff"));
      // Both sound icons keep the same speaker, so only the marks beside it change when one
      // replaces the other.
      if (kind == 9) {
        s.path("M41 23 Q46 32 41 41", stroke("#ffffff", 5));
        s.path("M48 16 Q57 32 48 48", stroke("#ffffff", 5));
      } else {
        s.line(42, 22, 58, 42, stroke("#ffffff", 6));
        s.line(58, 22, 42, 42, stroke("#ffffff", 6));
      }
      break;
    }
    default:  // advert: a screen with a play mark
      s.rect(6, 12, 52, 40, 6, stroke("#ffffff", 5));
      s.polygon({{27, 22}, {41, 32}, {27, 42}}, fill("#ffffff"));
      break;
  }
  return {name, purpose, s.str()};
}

}  // namespace

// Flags and numbers passed here must agree with the names beside them, as the builders do not
// check them. A new icon needs a case in icon as well as a line in this list.
std::vector<Picture> interface_pictures() {
  return {
      starfield(),
      panel(),
      button("Button", "#5cb0ff", "#1f5fb8", "button, blue (general)"),
      button("Button_play", "#8ff07a", "#23862f", "button, green (start, continue)"),
      button("Button_danger", "#ff8a7a", "#a8221b", "button, red (exit, reset)"),
      level_button(),
      boss_level_button(),
      boss_badge(),
      finger(),
      slot(false),
      slot(true),
      white_tile(),
      selection(),
      bar(),
      prize_frame(),
      star_picture(true),
      star_picture(false),
      lock(),
      badge_unknown(),
      badge_saw(),
      new_mark(),
      icon("Icon_prev", "icon: previous", 0),
      icon("Icon_next", "icon: next", 1),
      icon("Icon_play", "icon: play", 2),
      icon("Icon_editor", "icon: ship editor", 3),
      icon("Icon_restart", "icon: restart", 4),
      icon("Icon_home", "icon: main menu / level select", 5),
      icon("Icon_close", "icon: close", 6),
      icon("Icon_advert", "icon: watch an advert to continue", 7),
      icon("Icon_pause", "icon: pause the fight", 8),
      icon("Icon_sound", "icon: sound on", 9),
      icon("Icon_mute", "icon: sound muted", 10),
  };
}

}  // namespace artgen
