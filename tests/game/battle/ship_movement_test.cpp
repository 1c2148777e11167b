#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/physics/rigidbody.h"
#include "game/battle/enemy_movement.h"
#include "game/battle/ship_movement.h"
#include "play_scene_support.h"

namespace game {
namespace {

using engine::Input;
using engine::Vec2;
using namespace battle_testing;

class ShipMovement : public PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    open_fight(1);
  }
  engine::Rigidbody& body() { return *player_ship()->get_component<engine::Rigidbody>(); }
  // The screen point at an offset from the player's ship, in world pixels (y up).
  Vec2 screen_at(Vec2 offset) {
    return scene().camera().world_to_screen(player_ship()->position() + offset);
  }
  static void expect_velocity(Vec2 v, Vec2 expected) {
    EXPECT_NEAR(v.x, expected.x, 1e-2f);
    EXPECT_NEAR(v.y, expected.y, 1e-2f);
  }
};

TEST_F(ShipMovement, AFingerPullsTheShipAtFiveTimesItsDistanceAndLiftingItStops) {
  Input::touch_down(0, screen_at({100, 50}));
  frames(1);
  expect_velocity(body().velocity(), {500, 250});
  // Worked out anew every frame while the finger is down: closer means slower.
  Input::touch_move(0, screen_at({10, 0}));
  frames(1);
  expect_velocity(body().velocity(), {50, 0});
  Input::touch_up(0, screen_at({10, 0}));
  frames(1);
  expect_velocity(body().velocity(), {0, 0});
}

TEST_F(ShipMovement, APointTooFarAboveIsRefusedWithOneErrorPerTouch) {
  Input::mouse_down(screen_at({0, 40}));
  frames(1);
  expect_velocity(body().velocity(), {0, 200});
  // More than 0.8 screen heights above the ship, while the ship climbs towards it.
  const float too_high = 0.8f * static_cast<float>(engine::Screen::height()) + 100;
  Input::touch_down(0, screen_at({0, too_high}));
  frames(5);
  expect_velocity(body().velocity(), {0, 200});
  EXPECT_EQ(plays("sounds/Error"), 1) << "once for the touch, not every frame";
  Input::touch_up(0, screen_at({0, too_high}));
  frames(1);
  expect_velocity(body().velocity(), {0, 0});
  // A new touch up there is told again.
  Input::touch_down(0, screen_at({0, too_high}));
  frames(2);
  EXPECT_EQ(plays("sounds/Error"), 2);
}

TEST_F(ShipMovement, AMousePressSetsTheSpeedOnceAndTheReleaseStopsTheShip) {
  Input::mouse_down(screen_at({-60, 20}));
  frames(1);
  expect_velocity(body().velocity(), {-300, 100});
  // Held without moving, or moved while held: the speed stays, the ship runs on straight.
  Input::mouse_move(screen_at({200, 200}));
  frames(10);
  expect_velocity(body().velocity(), {-300, 100});
  Input::mouse_up(screen_at({200, 200}));
  frames(1);
  expect_velocity(body().velocity(), {0, 0});
}

TEST_F(ShipMovement, WhilePausedTheEnemyStandsStillAndThePlayerKeepsItsSpeed) {
  Input::mouse_down(screen_at({20, 0}));
  frames(1);
  GlobalVariables::game_paused = true;
  const Vec2 enemy_at = enemy_ship()->position();
  Input::mouse_up(screen_at({20, 0}));
  frames(10);
  EXPECT_EQ(enemy_ship()->position().x, enemy_at.x);
  expect_velocity(body().velocity(), {100, 0});
}

TEST_F(ShipMovement, AShipLeftWithItsBaseAloneLosesInItsNextFrame) {
  for (engine::Object* child : player_ship()->children())
    if (child->name() != "HealthBar_Red") scene().destroy(child);
  frames(1);  // the parts go at the end of this frame
  EXPECT_FALSE(GlobalVariables::player_destroyed);
  frames(1);
  EXPECT_TRUE(GlobalVariables::player_destroyed);
  EXPECT_TRUE(engine::Log::contains("Player lost"));
  EXPECT_EQ(plays("sounds/ShipExplosion"), 1);
  frames(70);
  EXPECT_TRUE(gf().UI_Fail->active_self());
  EXPECT_EQ(plays("sounds/ShipExplosion"), 1) << "a destroyed ship is not steered or lost again";
}

TEST_F(ShipMovement, AFingerHeldWhenTheShipLosesItsLastPartSteersTheWreckNoMore) {
  Input::touch_down(0, screen_at({168, 0}));
  frames(1);
  expect_velocity(body().velocity(), {840, 0});
  for (engine::Object* child : player_ship()->children())
    if (child->name() != "HealthBar_Red") scene().destroy(child);
  frames(1);  // the parts go at the end of this frame
  Input::touch_move(0, screen_at({168, 0}));
  frames(1);  // lost in this frame, with the finger still down
  ASSERT_TRUE(GlobalVariables::player_destroyed);
  const Vec2 wreck = player_ship()->position();
  frames(30);  // the finger still held
  expect_velocity(body().velocity(), {0, 0});
  EXPECT_EQ(player_ship()->position().x, wreck.x);
}

TEST_F(ShipMovement, TheEnemySlidesInTwoAndAHalfPixelsAFrameThenSways) {
  auto* sway = enemy_ship()->get_component<EnemyMovement>();
  EXPECT_FLOAT_EQ(sway->Radius, 486);
  enemy_ship()->set_local_position({-10, 0});
  frames(3);
  EXPECT_FLOAT_EQ(enemy_ship()->local_position().x, -2.5f);
  EXPECT_FALSE(sway->ShipGotToStartingPosition);
  frames(1);  // -10 + 4 x 2.5 = 0: arrived
  EXPECT_TRUE(sway->ShipGotToStartingPosition);
  const Vec2 centre = enemy_ship()->position();
  EXPECT_FLOAT_EQ(sway->_centre.x, centre.x);
  EXPECT_FLOAT_EQ(enemy_ship()->rotation(), 180);
  frames(1);
  EXPECT_NEAR(enemy_ship()->position().x, centre.x + 486 * std::sin(kFrame), 1e-3f);
  EXPECT_FLOAT_EQ(enemy_ship()->position().y, centre.y);
  // A quarter of the way round: the far right of the swing.
  frames(1, static_cast<float>(M_PI / 2) - kFrame);
  EXPECT_NEAR(enemy_ship()->position().x, centre.x + 486, 1e-2f);
}

TEST(SwayRadius, IsHalfTheScreenInWholePixelsLessATwentieth) {
  EXPECT_FLOAT_EQ(EnemyMovement::sway_radius(1080), 486);
  EXPECT_FLOAT_EQ(EnemyMovement::sway_radius(1081), 485.95f);
  engine::Screen::set_size(1081, 1920);
  EXPECT_FLOAT_EQ(EnemyMovement().Radius, 485.95f);
  engine::Screen::reset();
}

}  // namespace
}  // namespace game
