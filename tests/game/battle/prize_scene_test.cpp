#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/battle/prise_hit_player.h"
#include "hits_support.h"

namespace game {
namespace {

using namespace game::battle_testing;
using engine::Object;
using G = GlobalVariables;

class Prizes : public HitsSceneTest {
 protected:
  void SetUp() override {
    HitsSceneTest::SetUp();
    open_fight(1);
    G::game_paused = true;
    gf().hide_all_fires();
  }
  Object* release(const std::string& name, engine::Vec2 at, const std::string& code) {
    in_frame([&] { gf().relese_part(name, at, code); });
    std::vector<Object*> all = prizes();
    return all.empty() ? nullptr : all.back();
  }
};

TEST_F(Prizes, ThePlayersShipCollectsAPrizeItTouchesPointingUp) {
  // A shaped defence pointing right, released right on the player's base: the physics
  // reports the contact in the same frame.
  const int chimes = plays("sounds/prise");
  int released = 0;
  in_frame([&] {
    gf().relese_part("Enemy_S2>_6-3", player_ship()->position(), "S2");
    released = gf().Prizes_group->child_count();
  });
  EXPECT_EQ(released, 1);
  EXPECT_EQ(gf().Prizes_group->child_count(), 0);
  EXPECT_EQ(G::level_temp_storage, (std::vector<std::string>{"S2^"}));
  EXPECT_TRUE(G::user_collected_new_part);
  EXPECT_EQ(plays("sounds/prise") - chimes, 1);
}

TEST_F(Prizes, AnyPartOfTheShipCatchesAPrize) {
  Object* left = part("Player", "A2^", 3, 1);
  ASSERT_NE(left, nullptr);
  // Beside the base, clear of it: the Triple fire's own collider catches it.
  in_frame([&] {
    gf().relese_part("Enemy_A0^_6-3", left->position() + engine::Vec2{-30, 0}, "A0");
  });
  EXPECT_EQ(G::level_temp_storage, (std::vector<std::string>{"A0^"}));
  EXPECT_EQ(gf().Prizes_group->child_count(), 0);
}

TEST_F(Prizes, TwoContactsInOneFrameCollectOnce) {
  Object* prize = release("Enemy_A0^_6-3", {450, 1200}, "A0");
  ASSERT_NE(prize, nullptr);
  Object* piece = prize->find_child("Enemy_A0^_6-3");
  contacts({{player_ship(), piece}, {player_ship(), piece}});
  EXPECT_EQ(G::level_temp_storage, (std::vector<std::string>{"A0^"}));
  EXPECT_EQ(plays("sounds/prise"), 1);
  EXPECT_TRUE(prizes().empty());
}

TEST_F(Prizes, AnUncaughtPrizeIsRemovedBelowThePlayFieldAndOnlyThenTheWinGoesOn) {
  Object* prize = release("Enemy_A0^_6-3", {450, 1200}, "A0");  // clear of the player's ship
  ASSERT_NE(prize, nullptr);
  engine::Ref<Object> ref(prize);
  // The enemy is beaten: NextLevel is called every frame, as the enemy's movement does while
  // its ship has no parts left.
  auto next_level = [this] { in_frame([this] { gf().NextLevel(); }); };
  next_level();
  EXPECT_TRUE(G::enemy_destroyed);
  float last_y = prize->position().y;
  for (int i = 0; i < 60 * 10 && !left_the_fight(ref); ++i) {
    EXPECT_FALSE(G::level_ended) << "won with a prize still falling, at y " << last_y;
    EXPECT_EQ(G::level, 1);
    last_y = prize->position().y;
    next_level();
  }
  EXPECT_TRUE(left_the_fight(ref));
  EXPECT_LT(last_y, -400);
  EXPECT_GT(last_y, -500);  // removed as soon as it passed the line
  EXPECT_EQ(gf().Prizes_group->child_count(), 0);
  EXPECT_TRUE(G::level_temp_storage.empty());
  next_level();
  EXPECT_TRUE(G::level_ended);
  EXPECT_EQ(G::level, 2);
}

TEST_F(Prizes, TheCollectorIsThePlayerRootItselfNotAChild) {
  Object* root = player_ship();
  EXPECT_NE(root->get_component<prise_hit_player>(), nullptr);
  // The health bar and the three parts of the default ship, nothing else.
  EXPECT_EQ(root->child_count(), 4);
  EXPECT_EQ(gf().total_ship_parts, 3);
}

}  // namespace
}  // namespace game
