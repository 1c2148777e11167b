#include <gtest/gtest.h>

#include "play_scene_support.h"

namespace game {
namespace {

using namespace game::battle_testing;
using engine::Object;

using ShipAssembly = PlaySceneTest;

TEST_F(ShipAssembly, TheDefaultShipIsBuiltAroundItsBase) {
  open_fight(1);
  Object* base = player_ship();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->name(), "Player_o0^_3-2");
  EXPECT_EQ(gf().total_ship_parts, 3);
  Object* minigun = part("Player", "A4^", 2, 2);
  Object* left = part("Player", "A2^", 3, 1);
  Object* right = part("Player", "A2^", 3, 3);
  ASSERT_TRUE(minigun && left && right);
  for (Object* p : {minigun, left, right}) {
    EXPECT_EQ(p->parent(), base);
    EXPECT_EQ(p->tag(), "player");
  }
  EXPECT_EQ(minigun->local_position(), (engine::Vec2{0, 100}));
  EXPECT_EQ(left->local_position(), (engine::Vec2{-100, 0}));
  EXPECT_EQ(right->local_position(), (engine::Vec2{100, 0}));
}

}  // namespace
}  // namespace game
