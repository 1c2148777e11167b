// Prizes and the asteroid lent from the pools made with the fight scene, on the real scene.
#include <gtest/gtest.h>

#include <box2d/b2_body.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/battle/object_pool.h"
#include "hits_support.h"

namespace game {
namespace {

using namespace game::battle_testing;
using engine::Object;
using G = GlobalVariables;

class FallingPools : public HitsSceneTest {
 protected:
  void SetUp() override {
    HitsSceneTest::SetUp();
    open_fight(1);
    G::game_paused = true;
    gf().hide_all_fires();
  }
  // Every waiting copy is hidden, under its pool, named apart from its template, and takes
  // no part in the physics: its body, where it has one, is out of the world.
  static void expect_idle_and_inert(const ObjectPool& pool) {
    for (Object* copy : pool.copies()) {
      SCOPED_TRACE(copy->name());
      EXPECT_FALSE(copy->active_in_hierarchy());
      EXPECT_EQ(copy->parent(), pool.object());
      EXPECT_NE(copy->name().find(ObjectPool::kIdleSuffix), std::string::npos);
      const auto* body = copy->get_component<engine::Rigidbody>();
      EXPECT_TRUE(!body || !body->body() || !body->body()->IsEnabled());
      for (const engine::Collider* c : copy->get_components_in_children<engine::Collider>(true))
        EXPECT_FALSE(c->enabled() && c->object()->active_in_hierarchy());
    }
  }
};

// More prizes at once than the pool holds: the pool's copies first, then clones; caught, the
// copies go back as they were made and the clones are destroyed.
TEST_F(FallingPools, PrizesComeFromThePoolThenAsClonesAndGoBackWhenCaught) {
  ObjectPool& pool = *gf().prize_pool;
  const size_t held = pool.idle();
  ASSERT_GE(held, 4u);
  expect_idle_and_inert(pool);
  frames(1);
  in_frame([&] {
    for (size_t i = 0; i < held + 2; ++i)
      gf().relese_part("Enemy_A0^_6-3", {450, 1200.0f - 10 * i}, "A0");
  });
  const std::vector<Object*> falling = prizes();
  ASSERT_EQ(falling.size(), held + 2);
  EXPECT_EQ(pool.idle(), 0u);
  int clones = 0;
  for (Object* prize : falling) {
    EXPECT_TRUE(prize->active_in_hierarchy());
    EXPECT_EQ(prize->name(), "prise");
    ASSERT_NE(prize->find_child("Enemy_A0^_6-3"), nullptr);
    const auto* body = prize->get_component<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->freeze_rotation);
    clones += prize->get_component<PooledCopy>() ? 0 : 1;
  }
  EXPECT_EQ(clones, 2);
  frames(5);
  for (Object* prize : prizes())
    EXPECT_LT(prize->position().y, 1200.0f) << "it falls";
  // Each touches the player's ship in turn.
  std::vector<engine::Ref<Object>> refs(falling.begin(), falling.end());
  for (const engine::Ref<Object>& prize : refs)
    contacts({{player_ship(), prize->find_child("Enemy_A0^_6-3")}});
  EXPECT_EQ(G::level_temp_storage.size(), held + 2);
  frames(1);
  EXPECT_EQ(gf().Prizes_group->child_count(), 0);
  EXPECT_EQ(pool.idle(), held);
  expect_idle_and_inert(pool);
  for (const engine::Ref<Object>& prize : refs)
    EXPECT_TRUE(left_the_fight(prize));
  // Lent again, a copy carries the piece it was made with, ready to be caught once more.
  in_frame([&] { gf().relese_part("Enemy_B1^_5-2", {450, 1200}, "B1"); });
  ASSERT_EQ(prizes().size(), 1u);
  Object* again = prizes()[0];
  EXPECT_NE(again->get_component<PooledCopy>(), nullptr);
  Object* piece = again->find_child("Enemy_B1^_5-2");
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->tag(), "prise");
  EXPECT_EQ(again->child_count(), 1);
  contacts({{player_ship(), piece}});
  EXPECT_EQ(G::level_temp_storage.back(), "B1^");
}

// A restart takes what is falling back: the prizes and the asteroid are in their pools again,
// hidden, and the new fight's asteroid is lent the same copy with a full health bar.
TEST_F(FallingPools, ARestartPutsPrizesAndTheAsteroidBack) {
  in_frame([&] {
    gf().relese_part("Enemy_A0^_6-3", {450, 1200}, "A0");
    gf().add_astroid();
  });
  ASSERT_EQ(gf().Astroids_group->child_count(), 1);
  Object* rock = gf().Astroids_group->child(0);
  EXPECT_NE(rock->get_component<PooledCopy>(), nullptr);
  in_frame([&] { gf().Update_healthBar(rock, "Astroid", 0, 3); });
  const float emptied = bar_fill(rock);
  in_frame([this] { gf().RestartLevel(); });
  frames(1);
  EXPECT_EQ(gf().Prizes_group->child_count(), 0);
  EXPECT_EQ(gf().Astroids_group->child_count(), 0);
  expect_idle_and_inert(*gf().prize_pool);
  expect_idle_and_inert(*gf().asteroid_pool);
  G::game_paused = true;
  in_frame([&] { gf().add_astroid(); });
  ASSERT_EQ(gf().Astroids_group->child_count(), 1);
  EXPECT_EQ(gf().Astroids_group->child(0), rock);
  EXPECT_EQ(rock->tag(), "astroid");
  EXPECT_GT(bar_fill(rock), emptied);
}

}  // namespace
}  // namespace game
