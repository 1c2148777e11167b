#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "play_scene_support.h"

namespace game {
namespace {

using namespace game::battle_testing;
using engine::Object;
using engine::Vec2;

using PlayerHull = PlaySceneTest;

TEST_F(PlayerHull, TheScreensBordersHoldThePlayersShipIn) {
  open_fight(1);
  // The guns held and their shots disarmed, so that no part is shot away on the way.
  GlobalVariables::game_paused = true;
  gf().hide_all_fires();
  auto* body = player_ship()->get_component<engine::Rigidbody>();
  // The default ship reaches one cell left and right of its base and one above; its parts'
  // hulls are 88 wide; the screen spans x -540 to 540 and y 0 to 1920.
  for (Vec2 v : {Vec2{-3000, 0}, Vec2{3000, 0}, Vec2{0, -3000}, Vec2{0, 3000}}) {
    body->set_velocity(v);
    seconds(1.5f);
    const Vec2 at = player_ship()->position();
    ASSERT_EQ(player_ship()->child_count(), 4u);  // the whole ship, still
    EXPECT_GE(at.x - 100 - 44, -541) << v.x << "," << v.y;
    EXPECT_LE(at.x + 100 + 44, 541) << v.x << "," << v.y;
    EXPECT_GE(at.y - 44, -1) << v.x << "," << v.y;
    EXPECT_LE(at.y + 100 + 44, 1921) << v.x << "," << v.y;
  }
}

TEST_F(PlayerHull, NothingElseShovesIt) {
  open_fight(120);
  const Vec2 home = player_ship()->position();
  // The enemy ship, placed by hand, is run right through the player's ship.
  for (int i = 0; i < 60; ++i) {
    enemy_ship()->set_position(home + Vec2{-600.0f + 20.0f * static_cast<float>(i), 0});
    frames(1);
  }
  EXPECT_NEAR((player_ship()->position() - home).length(), 0, 0.5f);
}

}  // namespace
}  // namespace game
