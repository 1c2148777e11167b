/*
 * Puts one asteroid into an open fight and checks how it falls, takes damage, breaks, drops prizes
 * and wins the fight. The tests start with launch() and then mostly name the touching pairs
 * themselves through contacts(), so that a hit does not depend on where things are. The rock's
 * remaining strength is the global G::astroidSts, which starts at 10 and is read back after the
 * contacts. launch() leaves the game paused, so a test that needs the fight to go on has to lift
 * the pause itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "game/battle/fire_hit.h"
#include "game/battle/prise_auto_destroy.h"
#include "hits_support.h"

namespace game {
namespace {

using namespace game::battle_testing;
using engine::Object;
using G = GlobalVariables;

// Ten defence blocks in the two top rows, the base below them.
ShipGrid block_ship() {
  // A cell is row, column, code: this one is in the fifth row, third column.
  std::vector<Cell> cells = {{4, 2, "o0^"}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 5; ++x)
      cells.push_back({y, x, "D0^"});
  cells.push_back({3, 2, "A0^"});
  return player_grid(cells);
}

class Asteroid : public HitsSceneTest {
 protected:
  // The fight has to be open before the asteroid is added, and adding it happens inside a frame.
  // The result is null unless the group then holds exactly one child, so callers assert on it
  // before using the rock.
  Object* launch(int level = 1, const ShipGrid& player = block_ship()) {
    open_fight(level, player);
    G::game_paused = true;
    gf().hide_all_fires();
    in_frame([this] { gf().add_astroid(); });
    Object* group = gf().Astroids_group.get();
    return group->child_count() == 1 ? group->child(0) : nullptr;
  }
};

TEST_F(Asteroid, AppearsAboveTheEnemyShipAndFalls) {
  Object* rock = launch();
  ASSERT_NE(rock, nullptr);
  EXPECT_EQ(rock->tag(), "astroid");
  EXPECT_TRUE(rock->active_self());
  EXPECT_EQ(G::astroidSts, 10);
  EXPECT_NE(rock->get_component<FireHit>(), nullptr);
  EXPECT_NE(rock->get_component<prise_auto_destroy>(), nullptr);
  EXPECT_EQ(G::Get_HealthBar_MaxSize("Astroid", 0), 1.0f);
  const engine::Vec2 enemy = enemy_ship()->position();
  EXPECT_NEAR(rock->position().x, enemy.x, 1);
  EXPECT_NEAR(rock->position().y, enemy.y + 350, 5);
  const float y = rock->position().y;
  frames(60);
  EXPECT_LT(rock->position().y, y - 100);
}

TEST_F(Asteroid, BreaksOnItsTenthContactAndAlwaysDropsD1) {
  Object* rock = launch();
  ASSERT_NE(rock, nullptr);
  std::vector<Object*> blocks;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 5; ++x)
      blocks.push_back(part("Player", "D0^", y, x));
  // The blocks were collected row by row, so i / 5 and i % 5 give back the place: block 7 is row
  // 1, column 2. Nine contacts at one point each take the rock from 10 to 1, hence the bar at 0.1.
  for (int i = 0; i < 9; ++i) {
    contacts({{rock, blocks[i]}});
    EXPECT_EQ(part("Player", "D0^", i / 5, i % 5), nullptr) << i;  // destroyed at once
    EXPECT_EQ(G::playerPartSts(i / 5, i % 5), 10) << i;            // the grid untouched
  }
  EXPECT_EQ(G::astroidSts, 1);
  EXPECT_TRUE(bar_shown(rock));
  EXPECT_FLOAT_EQ(bar_fill(rock), 0.1f);
  EXPECT_TRUE(prizes().empty());
  // Counted before the last contact, so that the differences below leave out what the first nine
  // caused. The position is saved because the rock is gone afterwards.
  const int sounds = plays("sounds/PartExplosion");
  const int effects = explosions();
  const engine::Vec2 at = rock->position();
  contacts({{rock, blocks[9]}});
  EXPECT_EQ(gf().Astroids_group->child_count(), 0);
  // The block and the rock: one explosion each.
  EXPECT_EQ(plays("sounds/PartExplosion") - sounds, 2);
  EXPECT_EQ(explosions() - effects, 2);
  std::vector<Object*> dropped = prizes();
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_NE(dropped[0]->find_child("Astroid_D1^"), nullptr);
  EXPECT_NEAR(dropped[0]->position().y, at.y, 20);
}

TEST_F(Asteroid, EnemyShotsAreAbsorbedPlayerShotsDamageIt) {
  Object* rock = launch();
  ASSERT_NE(rock, nullptr);
  Object* enemy_shot = find("EnemyFire_1");
  Object* player_shot = find("PlayerFire_1");
  arm(enemy_shot);
  arm(player_shot);
  // The enemy's shot is used up without costing the rock anything, so the count is still 10 when
  // the player's shot takes it to 9.
  contacts({{enemy_shot, rock}});
  EXPECT_EQ(G::astroidSts, 10);
  EXPECT_FALSE(armed(enemy_shot));
  EXPECT_TRUE(engine::Log::contains("astroid hit"));
  contacts({{player_shot, rock}});
  EXPECT_EQ(G::astroidSts, 9);
  EXPECT_FALSE(armed(player_shot));
}

TEST_F(Asteroid, ReachingTheEnemyBaseWinsTheFight) {
  Object* rock = launch();
  ASSERT_NE(rock, nullptr);
  const int booms = plays("sounds/ShipExplosion");
  contacts({{rock, enemy_ship()}});
  EXPECT_EQ(plays("sounds/ShipExplosion") - booms, 1);
  EXPECT_TRUE(G::enemy_destroyed);
  EXPECT_EQ(G::enemyPartSts(6, 4), 10);  // untouched, won all the same
  EXPECT_EQ(G::astroidSts, 9);           // the contact cost the rock its own damage
  // The win waits for the rock, then goes on.
  EXPECT_EQ(G::level, 1);
  // The rock is taken away by hand instead of waiting for it to fall. The pause from launch() must
  // be lifted before the frames in which the level goes from 1 to 2.
  in_frame([&] { scene().destroy(rock); });
  G::game_paused = false;
  frames(2);
  EXPECT_TRUE(G::level_ended);
  EXPECT_EQ(G::level, 2);
}

TEST_F(Asteroid, AnEnemyShieldItCrossesDropsNoPrize) {
  Object* rock = launch(45);
  ASSERT_NE(rock, nullptr);
  // With each rarity at 100 percent a prize is certain wherever one is rolled, so finding none
  // after the shield cannot be luck.
  for (auto& [rarity, percent] : G::prise_rarity_percent)
    percent = 100;
  Object* defence = part("Enemy", "E0^", 5, 4);
  // The shield is a child of its part, told apart by its tag.
  Object* shield = nullptr;
  for (Object* c : defence->children())
    if (c->tag() == "defence") shield = c;
  ASSERT_NE(shield, nullptr);
  contacts({{rock, shield}});
  EXPECT_TRUE(prizes().empty());
  contacts({{rock, defence}});
  EXPECT_EQ(prizes().size(), 1u);  // the part itself rolls as usual
}

TEST_F(Asteroid, OneThatMissesIsRemovedBelowThePlayFieldWithoutAPrize) {
  Object* rock = launch();
  ASSERT_NE(rock, nullptr);
  rock->set_position({480, rock->position().y});  // clear of both ships
  engine::Ref<Object> ref(rock);
  float last_y = rock->position().y;
  // The reference is asked before the rock's pointer is read again, as the rock may have been
  // removed in the last frame. last_y thus keeps the height from just before the removal. The
  // limit of 1800 frames ends the loop if the rock never goes, and the next expectation then
  // fails.
  for (int i = 0; i < 60 * 30 && !left_the_fight(ref); ++i) {
    last_y = rock->position().y;
    frames(1);
  }
  EXPECT_TRUE(left_the_fight(ref));
  EXPECT_LT(last_y, -400);
  EXPECT_TRUE(prizes().empty());
}

}  // namespace
}  // namespace game
