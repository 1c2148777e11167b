// Effects drawn over a scene: particles from a fixed pool, a picture's flash and the screen
// shake, which moves the world's picture but neither the interface nor the touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/particles.h"
#include "engine/ui/screen_shake.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine {
namespace {

using testing::UiScene;

Particle spark(Vec2 at, Vec2 velocity, float life) {
  Particle p;
  p.position = at;
  p.velocity = velocity;
  p.life = life;
  p.size = 20;
  p.end_size = 0;
  p.color = Color{255, 200, 0, 255};
  p.end_color = Color{255, 0, 0, 0};
  return p;
}

TEST(Particles, MoveSlowFallShrinkAndFadeOverTheirLifeAndThenGo) {
  Particles pool(8);
  Particle p = spark({0, 0}, {100, 0}, 1);
  p.gravity = 50;
  p.drag = 0.5f;
  pool.emit(p);
  pool.emit(spark({0, 0}, {0, 0}, 0.25f));
  pool.step(0.5f);
  ASSERT_EQ(pool.live(), 1u);  // the short one has gone
  const Particle& left = *pool.begin();
  EXPECT_FLOAT_EQ(left.velocity.x, 75);  // half a second at half its speed a second
  EXPECT_FLOAT_EQ(left.velocity.y, -18.75f);
  EXPECT_FLOAT_EQ(left.position.x, 37.5f);
  EXPECT_FLOAT_EQ(Particles::size_at(left), 10);
  const Color half = Particles::color_at(left);
  EXPECT_EQ(half.g, 100);
  EXPECT_EQ(half.a, 128);
  pool.step(0.5f);
  EXPECT_EQ(pool.live(), 0u);
}

TEST(Particles, AFullPoolGivesUpItsOldestSlotsAndNeverGrows) {
  Particles pool(4);
  for (int i = 0; i < 10; ++i)
    pool.emit(spark({static_cast<float>(i), 0}, {}, 10));
  EXPECT_EQ(pool.live(), 4u);
  EXPECT_EQ(pool.capacity(), 4u);
  std::vector<float> xs;
  for (const Particle& p : pool)
    xs.push_back(p.position.x);
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{6, 7, 8, 9}));  // the last four emitted
}

TEST(Particles, OwnRandomNumbersAreTheSameForTheSameSeedAndStayInRange) {
  Particles a(1, 7), b(1, 7), c(1, 8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const float x = a.random(-2, 3);
    EXPECT_EQ(x, b.random(-2, 3));
    EXPECT_GE(x, -2);
    EXPECT_LT(x, 3);
    differs = differs || x != c.random(-2, 3);
  }
  EXPECT_TRUE(differs);
}

TEST(Particles, StandStillWhileTheSceneIsPausedAndDrawAsFillsWhereTheirObjectIsDrawn) {
  Particles* pool = nullptr;
  UiScene ui([&](Scene& s) {
    pool = s.create_object("Sparks")->add_component<Particles>(16);
    s.create_object("Over")->add_component<Image>()->size = {10, 10};
  });
  pool->emit(spark({100, 200}, {60, 0}, 1));
  ui.frame();
  const float x = pool->begin()->position.x;
  EXPECT_FLOAT_EQ(x, 101);
  // Background, the spark, then the object drawn after it.
  const auto& draws = ui.renderer().draws();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[1].texture, "fill");
  EXPECT_FLOAT_EQ(draws[1].quad.center_x, 540 + 101);
  EXPECT_FLOAT_EQ(draws[1].quad.center_y, 960 - 200);
  ui.scene().set_paused(true);
  ui.frame();
  ui.frame();
  EXPECT_FLOAT_EQ(pool->begin()->position.x, x);
  // A plain square tumbles: at a quarter turn it is edge on and not drawn.
  Particle chip = spark({0, 0}, {}, 1);
  chip.angle = 90;
  pool->clear();
  pool->emit(chip);
  ui.frame();
  EXPECT_EQ(ui.renderer().draws().size(), 2u);
}

TEST(Graphics, AFlashingPictureIsDrawnAgainAddedOntoItself) {
  Image* image = nullptr;
  UiScene ui([&](Scene& s) {
    image = s.create_object("Part")->add_component<Image>("images/A2");
    image->size = {100, 100};
  });
  ui.frame();
  ASSERT_EQ(ui.renderer().draws().size(), 2u);
  image->flash = 0.5f;
  ui.frame();
  const auto& draws = ui.renderer().draws();
  ASSERT_EQ(draws.size(), 2u + Graphics::kFlashCopies);
  EXPECT_FALSE(draws[1].quad.additive);
  for (size_t i = 2; i < draws.size(); ++i) {
    EXPECT_TRUE(draws[i].quad.additive);
    EXPECT_EQ(draws[i].texture, draws[1].texture);
    EXPECT_EQ(draws[i].quad.color.a, 128);
  }
}

TEST(ScreenShake, MovesTheWorldsPictureButNotTheInterfaceOrTheTouchesAndDiesAway) {
  ScreenShake* shake = nullptr;
  UiScene ui([&](Scene& s) {
    s.create_object("Ship")->add_component<Image>()->size = {10, 10};
    Object* canvas = s.create_ui_object("Canvas");
    canvas->add_component<Canvas>();
    testing::ui_box(s, "Button", canvas, {0, 0}, {50, 50});
    shake = s.create_object("Shake")->add_component<ScreenShake>();
  });
  shake->shake(20, 0.5f);
  ui.frame();
  const Vec2 offset = ui.scene().camera().shake;
  EXPECT_GT(offset.length(), 0);
  EXPECT_LE(std::max(std::fabs(offset.x), std::fabs(offset.y)), 20);
  ui.frame();
  const auto& draws = ui.renderer().draws();
  ASSERT_EQ(draws.size(), 3u);
  const Vec2 now = ui.scene().camera().shake;
  EXPECT_FLOAT_EQ(draws[1].quad.center_x, 540 - now.x);  // the ship, shaken
  EXPECT_FLOAT_EQ(draws[2].quad.center_x, 540);          // the button, not
  EXPECT_FLOAT_EQ(ui.scene().camera().screen_to_world({540, 960}).x, 0);
  // A weaker jolt while a strong one runs is absorbed.
  shake->shake(1, 5);
  for (int i = 0; i < 30; ++i)
    ui.frame();
  EXPECT_FALSE(shake->shaking());
  EXPECT_EQ(ui.scene().camera().shake, Vec2{});
  // Paused, the picture stands centred; the jolt goes on afterwards.
  shake->shake(20, 0.5f);
  ui.scene().set_paused(true);
  ui.frame();
  ui.frame();
  EXPECT_EQ(ui.scene().camera().shake, Vec2{});
  EXPECT_TRUE(shake->shaking());
}

}  // namespace
}  // namespace engine
