/*
 * Checks what a scene turns into on screen: which objects are drawn, in what order, where, and
 * when work is skipped. Scene tests build objects through a UiScene, run frames and read the draws
 * its headless renderer recorded, or counters kept by the graphics. The letterbox and canvas tests
 * check scaling arithmetic directly, and the last test reads real pixels back from a software
 * surface. Screen size and log quietness are shared beyond a single test, so the tests that change
 * them set them back.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/render/sdl_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_scene.h"
#include "tests/support/error_lines.h"

namespace engine {
namespace {

using testing::ui_box;
using testing::UiScene;

// Reduces each recorded draw to its texture name, keeping the order, so that a whole frame can be
// compared with one list.
std::vector<std::string> drawn_names(const HeadlessRenderer& r) {
  std::vector<std::string> out;
  for (const auto& d : r.draws())
    out.push_back(d.texture);
  return out;
}

TEST(Graphics, DrawsInHierarchyOrderAndSkipsWhatIsHidden) {
  Log::set_quiet(true);
  // None of these pictures exist, so each is announced as an expected error and shows up as a
  // placeholder.
  for (const char* name : {"first", "second", "third"})
    test_support::expect_error(std::string("Picture not found: images/") + name);
  UiScene ui([&](Scene& s) {
    Object* a = ui_box(s, "A", nullptr, {0, 0}, {100, 100});
    a->get_component<Image>()->picture = "images/first";
    ui_box(s, "A child", a, {0, 0}, {50, 50})->get_component<Image>()->picture = "images/second";
    ui_box(s, "B", nullptr, {0, 0}, {100, 100})->get_component<Image>()->picture = "images/third";
    ui_box(s, "Hidden image", nullptr, {0, 0}, {100, 100})
        ->get_component<Image>()
        ->set_enabled(false);
    // The child is active itself; only its parent is switched off, and that must hide it as well.
    Object* off = ui_box(s, "Inactive", nullptr, {0, 0}, {100, 100});
    ui_box(s, "Under inactive", off, {0, 0}, {100, 100});
    off->set_active(false);
    Object* faded = ui_box(s, "Faded", nullptr, {0, 0}, {100, 100});
    faded->add_component<CanvasGroup>()->alpha = 0;
  });
  ui.frame();
  Log::set_quiet(false);
  // The background fill first, then the three pictures (all missing: placeholders).
  EXPECT_EQ(drawn_names(ui.renderer()),
            (std::vector<std::string>{"fill", "placeholder", "placeholder", "placeholder"}));
  // The background fill is in the recorded draws but not in this count, hence 3 and not 4.
  EXPECT_EQ(ui.graphics().draw_count(), 3);
}

TEST(Graphics, PlacesImagesByWorldTransformThroughTheCamera) {
  Object* o = nullptr;
  UiScene ui([&](Scene& s) {
    o = ui_box(s, "Box", nullptr, {100, 200}, {80, 40});
    o->get_component<Image>()->color = Color{10, 20, 30, 255};
    o->set_local_rotation(90);
    o->set_local_scale({2, -1});
    auto* group = s.create_ui_object("Group");
    group->add_component<CanvasGroup>()->alpha = 0.5f;
    // Parented last, after the position, turn and scale are set. The group adds no offset or turn
    // to the expected numbers below, only its opacity.
    o->set_parent(group);
  });
  ui.renderer().resize(540, 960);  // half size: half a pixel per unit
  ui.frame();
  const auto& d = ui.renderer().draws().back();
  EXPECT_EQ(d.texture, "white");
  // World x = 0 is the middle of the 1080 wide screen, so 100 becomes 640 units from the left, or
  // 320 pixels at half size. World y points up and screen y down, so 200 becomes 760 units from
  // the top, or 380 pixels.
  EXPECT_FLOAT_EQ(d.quad.center_x, (100 + 540) * 0.5f);
  EXPECT_FLOAT_EQ(d.quad.center_y, (960 - 200) * 0.5f);
  EXPECT_FLOAT_EQ(d.quad.width, 80);  // 80 wide, scaled by 2, at half size
  // The height stays positive: 40 * 1 * 0.5 = 20. The minus sign of the scale is carried by flip_y
  // alone.
  EXPECT_FLOAT_EQ(d.quad.height, 20);
  EXPECT_FLOAT_EQ(d.quad.angle, -90);  // counter-clockwise in the world is clockwise on screen
  EXPECT_TRUE(d.quad.flip_y);
  // The group's opacity of 0.5 multiplies the image's alpha: 255 * 0.5 = 127.5, rounded to 128.
  EXPECT_EQ(d.quad.color, (Color{10, 20, 30, 128}));
  // The camera moved by 100 shifts everything by 100 units the other way.
  ui.scene().camera().position = {100, 0};
  ui.frame();
  // The box at x = 100 now lies on the camera's centre line, which is pixel 270. The draws are
  // fetched anew, as d belongs to the earlier frame.
  EXPECT_FLOAT_EQ(ui.renderer().draws().back().quad.center_x, 540 * 0.5f);
}

// A part's health bar: the fill's horizontal scale is its remaining share, and a part at or
// below nothing left shows an empty bar, not one mirrored the other way.
TEST(Graphics, ABarFillAtZeroOrBelowDrawsEmpty) {
  struct Case {
    float scale;
    bool bar_fill;
    float drawn_width;  // 0: not drawn
  };
  const Case cases[] = {
      {1, true, 80},     {0.25f, true, 20}, {0, true, 0},
      {-0.25f, true, 0}, {-1, true, 0},     {-1, false, 80},  // any other picture mirrors
  };
  for (const Case& c : cases) {
    Image* fill = nullptr;
    UiScene ui([&](Scene& s) {
      Object* part = s.create_object("A2");
      // After a half turn the bar's x axis points left in the world even at scale 1, so direction
      // alone must not count as mirroring: that case still expects the full 80 and no flip.
      part->set_rotation(180);  // an enemy's part: turned, not mirrored
      Object* back = s.create_object("HealthBar_Red", part);
      back->add_component<Image>()->size = {80, 10};
      Object* o = s.create_object("HealthBar", back);
      fill = o->add_component<Image>();
      fill->size = {80, 10};
      fill->picture = "images/Bar";
      fill->bar_fill = c.bar_fill;
      // The scale alone sets the share shown: 0.25 of 80 gives the expected 20.
      o->set_local_scale({c.scale, 1});
    });
    Log::set_quiet(true);
    ui.frame();
    Log::set_quiet(false);
    const auto& draws = ui.renderer().draws();
    ASSERT_GE(draws.size(), 2u);  // the background and the bar's back
    if (c.drawn_width == 0) {
      EXPECT_EQ(draws.size(), 2u) << c.scale;
    } else {
      ASSERT_EQ(draws.size(), 3u) << c.scale;
      EXPECT_FLOAT_EQ(draws.back().quad.width, c.drawn_width) << c.scale;
      // Only the last case is both drawn and negative: an ordinary picture at scale -1 keeps its
      // width of 80 and is flipped.
      EXPECT_EQ(draws.back().quad.flip_x, c.scale < 0) << c.scale;
    }
  }
}

// Each change is followed by a frame that must draw, and after the first two such frames an
// unchanged one must not, which shows that the new state has become the one compared against.
TEST(Graphics, AnUnchangedPictureIsNotDrawnAgainWhenAsked) {
  Image* image = nullptr;
  UiScene ui([&](Scene& s) {
    image = ui_box(s, "Box", nullptr, {0, 0}, {80, 40})->get_component<Image>();
  });
  ui.graphics().skip_unchanged = true;
  ui.frame();
  EXPECT_TRUE(ui.graphics().drew());
  ui.frame();
  EXPECT_FALSE(ui.graphics().drew());
  image->color = Color::red();
  ui.frame();
  EXPECT_TRUE(ui.graphics().drew());
  ui.frame();
  EXPECT_FALSE(ui.graphics().drew());
  ui.graphics().invalidate();  // the window was uncovered
  ui.frame();
  EXPECT_TRUE(ui.graphics().drew());
  ui.renderer().resize(540, 960);
  ui.frame();
  EXPECT_TRUE(ui.graphics().drew());
  // Nothing has changed since the last frame, so drawing again here comes from the switch alone.
  ui.graphics().skip_unchanged = false;
  ui.frame();
  EXPECT_TRUE(ui.graphics().drew());
}

TEST(Graphics, LetterboxesTheReferenceScreen) {
  struct Case {
    int w, h;
    float scale, x, y;
  };
  // The smaller of the two ratios to 1080 x 1920 wins and the rest is split evenly. For 1000 x 960
  // the ratios are 0.93 and 0.5, so the picture is 540 wide and (1000 - 540) / 2 = 230 is left on
  // each side. For 540 x 1200 it is (1200 - 960) / 2 = 120 above and below.
  for (Case c : {Case{540, 960, 0.5f, 0, 0}, Case{1000, 960, 0.5f, 230, 0},
                 Case{540, 1200, 0.5f, 0, 120}, Case{2160, 3840, 2, 0, 0}}) {
    Viewport v = Viewport::fit(c.w, c.h);
    EXPECT_FLOAT_EQ(v.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(v.offset_x, c.x) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(v.offset_y, c.y) << c.w << "x" << c.h;
    // The two conversions must undo each other, offsets included.
    Vec2 back = v.to_screen(v.to_output({300, 700}));
    EXPECT_NEAR(back.x, 300, 1e-3);
    EXPECT_NEAR(back.y, 700, 1e-3);
  }
}

TEST(Graphics, UnchangedTextIsNotRenderedAgain) {
  Text* text = nullptr;
  UiScene ui([&](Scene& s) {
    Object* o = s.create_ui_object("Label");
    o->rect()->size = {600, 100};
    text = o->add_component<Text>("Level 7", 40);
  });
  ui.frame();
  EXPECT_EQ(ui.graphics().text().rasterisations(), 1);
  for (int i = 0; i < 3; ++i)
    ui.frame();
  text->color.a = 100;  // opacity is applied when drawing
  ui.frame();
  EXPECT_EQ(ui.graphics().text().rasterisations(), 1);
  // The opacity travels with the quad and leaves the text's picture as it is, which is why the
  // count stays at 1.
  EXPECT_EQ(ui.renderer().draws().back().quad.color, (Color{255, 255, 255, 100}));
  text->text = "Level 8";
  ui.frame();
  ui.frame();
  EXPECT_EQ(ui.graphics().text().rasterisations(), 2);
  // Unlike opacity, a new colour does need a new picture, so the count goes from 2 to 3; the
  // second frame adds none.
  text->color = Color::red();
  ui.frame();
  ui.frame();
  EXPECT_EQ(ui.graphics().text().rasterisations(), 3);
  EXPECT_EQ(ui.renderer().draws().back().texture, "text");
}

TEST(Graphics, CanvasScaleFactorFollowsTheScreen) {
  UiScene ui([](Scene&) {});
  Canvas canvas;
  EXPECT_FLOAT_EQ(canvas.scale_factor(), 1);
  Screen::set_size(2160, 3840);
  EXPECT_FLOAT_EQ(canvas.scale_factor(), 2);
  Screen::set_size(2160, 1920);  // twice as wide, as high: half way between
  // The width ratio is 2 and the height ratio 1. Half way is taken on a logarithmic scale, giving
  // 2^0.5 * 1^0.5 = 1.41 and not the plain average of 1.5.
  EXPECT_NEAR(canvas.scale_factor(), std::sqrt(2.0f), 1e-5);
  // A match of 1 follows the height only, and 1920 / 1920 = 1.
  canvas.match = 1;
  EXPECT_FLOAT_EQ(canvas.scale_factor(), 1);
  // The size is static state, so leaving it changed would carry over into whatever runs next in
  // the same process.
  Screen::reset();
}

// Real pixels through SDL's software renderer.
TEST(Graphics, SoftwareRendererShowsImagesWithTheirColours) {
  // A tenth of the reference screen with the same shape, so no bars appear. The 540 x 960 box
  // covers 54 x 96 pixels in the middle, x from 27 to 81 and y from 48 to 144.
  SurfaceRenderer pixels(108, 192);
  Graphics graphics(pixels);
  graphics.bars = Color::black();
  graphics.background = Color{0, 0, 255, 255};
  Scene scene("pixels");
  Object* o = scene.create_ui_object("Red");
  o->rect()->size = {540, 960};
  o->add_component<Image>()->color = Color::red();
  graphics.draw(scene);
  SDL_Surface* s = pixels.read_pixels();
  ASSERT_NE(s, nullptr);
  auto at = [&](int x, int y) {
    Uint8 r, g, b, a;
    // The pitch is the length of a row in bytes and may include padding, so dividing by 4 gives
    // the step between rows in 32-bit pixels. This holds only for a surface with four bytes per
    // pixel.
    SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b, &a);
    return Color{r, g, b, a};
  };
  EXPECT_EQ(at(54, 96), Color::red());
  // Outside the box but inside the screen area, so the blue background shows and not the black of
  // the bars.
  EXPECT_EQ(at(5, 5), (Color{0, 0, 255, 255}));
  // The surface is freed by the caller, and only after the last use of at, which reads through s.
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace engine
