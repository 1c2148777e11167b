#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "play_scene_support.h"

namespace game {
namespace {

using namespace game::battle_testing;
using engine::Object;

using PartDestruction = PlaySceneTest;

Object* fill_of(Object* part) {
  return part->find_child("HealthBar_Red")->find_child("HealthBar");
}
bool bar_shown(Object* part) {
  return part->find_child("HealthBar_Red")->get_component<engine::Image>()->enabled() &&
         fill_of(part)->get_component<engine::Image>()->enabled();
}

TEST_F(PartDestruction, ADestroyedPartExplodesWithTheCallersSoundAndGoes) {
  open_fight(1);
  Object* gun = part("Player", "A2^", 3, 1);
  // A hit passes its shot's output; any output but the controller's shows the difference.
  auto* output = player_ship()->get_component<engine::AudioSource>();
  const engine::Vec2 at = gun->position();
  engine::Ref<Object> ref(gun);
  engine::Audio::silent()->clear();
  gf().destroy_part(gun, output);
  ASSERT_EQ(engine::Audio::silent()->plays().size(), 1u);
  EXPECT_EQ(engine::Audio::silent()->plays()[0],
            (engine::SilentAudio::Play{"sounds/PartExplosion", output->output()}));
  Object* efects = gf().Efects.get();
  ASSERT_EQ(efects->child_count(), 1);
  Object* explosion = efects->child(0);
  EXPECT_EQ(explosion->name(), "Explosion_Purple");
  EXPECT_TRUE(explosion->active_in_hierarchy());
  EXPECT_EQ(explosion->position(), at);
  frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(player_ship()->child_count(), 3);  // the bar and the two other parts
  // The explosion plays once and goes from the effects: back, hidden, to the fight's pool.
  engine::Ref<Object> effect(explosion);
  seconds(0.7f);
  EXPECT_EQ(efects->child_count(), 0);
  ASSERT_TRUE(effect);
  EXPECT_FALSE(effect->active_in_hierarchy());
}

// A lent explosion shows the same pictures in the same frames as a clone of the template
// made at the same moment, and leaves the effects in the frame the clone goes.
TEST_F(PartDestruction, ALentExplosionPlaysAndGoesAsACloneWould) {
  open_fight(1);
  Object* tmpl = gf().Explosion_Purple.get();
  ASSERT_NE(tmpl, nullptr);
  Object* efects = gf().Efects.get();
  Object* at = part("Player", "A2^", 3, 1);
  // Twice, so that the second goes with a copy used before.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    engine::Ref<Object> clone(scene().instantiate(*tmpl, at->position(), 0, efects));
    clone->set_active(true);
    gf().animate("Explosion_Purple", at);
    ASSERT_EQ(efects->child_count(), 2);
    engine::Ref<Object> lent(efects->child(1));
    EXPECT_NE(lent.get(), clone.get());
    EXPECT_EQ(lent->name(), "Explosion_Purple");
    EXPECT_EQ(lent->position(), clone->position());
    EXPECT_EQ(lent->lossy_scale(), clone->lossy_scale());
    int frames_shown = 0;
    while (clone && frames_shown < 100) {
      EXPECT_EQ(lent->parent(), efects) << frames_shown;
      EXPECT_EQ(lent->get_component<engine::Image>()->picture,
                clone->get_component<engine::Image>()->picture)
          << frames_shown;
      frames(1);
      ++frames_shown;
    }
    EXPECT_GT(frames_shown, 30);
    EXPECT_NE(lent->parent(), efects);
    EXPECT_FALSE(lent->active_in_hierarchy());
  }
}

// More explosions at once than the pool holds (a whole ship going): the rest are clones, all
// shown, and every one goes; the pool has all its copies back.
TEST_F(PartDestruction, ExplosionsBeyondThePoolAreClones) {
  open_fight(1);
  EffectPool* pool = gf().explosions.get();
  ASSERT_NE(pool, nullptr);
  const size_t copies = pool->idle();
  ASSERT_GT(copies, 0u);
  for (size_t i = 0; i < copies + 3; ++i)
    gf().animate("Explosion_Purple", enemy_ship());
  EXPECT_EQ(static_cast<size_t>(gf().Efects->child_count()), copies + 3);
  EXPECT_EQ(pool->idle(), 0u);
  seconds(0.7f);
  EXPECT_EQ(gf().Efects->child_count(), 0);
  EXPECT_EQ(pool->idle(), copies);
}

TEST_F(PartDestruction, TheBaseFireBurnsOnUnderEfects) {
  open_fight(1);
  gf().animate("Base_Fire", enemy_ship());
  gf().animate("Smoke", enemy_ship());  // no such effect
  ASSERT_EQ(gf().Efects->child_count(), 1);
  engine::Ref<Object> fire(gf().Efects->child(0));
  seconds(2);
  EXPECT_TRUE(fire);
}

TEST_F(PartDestruction, HealthBarsShowTheShareOfPartsAndShieldsAndEmptyAtZero) {
  open_fight(1, player_grid({{3, 2, "o0^"}, {2, 2, "E1^"}}));
  Object* e1 = part("Player", "E1^", 2, 2);
  Object* shield = e1->find_child("Player_E1^_2-2");
  ASSERT_NE(shield, nullptr);
  EXPECT_FALSE(bar_shown(e1));
  struct Case {
    Object* what;
    int current;
    float fill;  // parts against their defence (5), shields against their points (50)
  };
  for (const Case& c : {Case{e1, 4, 0.8f}, Case{shield, 25, 0.5f}, Case{e1, 0, 0},
                        Case{shield, -3, 0}, Case{player_ship(), 5, 0.5f}}) {
    const char* type = c.what == player_ship() ? "o" : "E";
    gf().Update_healthBar(c.what, type, c.what == player_ship() ? 0 : 1, c.current);
    EXPECT_TRUE(bar_shown(c.what)) << c.what->name();
    EXPECT_FLOAT_EQ(fill_of(c.what)->local_scale().x, c.fill) << c.what->name() << c.current;
  }
  // The base's bar is reset hidden and full; other parts keep theirs.
  gf().reset_Player_healthBars();
  EXPECT_FALSE(bar_shown(player_ship()));
  EXPECT_FLOAT_EQ(fill_of(player_ship())->local_scale().x, 1.0f);
  EXPECT_TRUE(bar_shown(e1));
}

TEST_F(PartDestruction, TheEnemyBasesBarIsResetToo) {
  open_fight(1);
  gf().Update_healthBar(enemy_ship(), "O", 0, 1);
  EXPECT_FLOAT_EQ(fill_of(enemy_ship())->local_scale().x, 0.1f);
  gf().reset_Enemy_healthBars();
  EXPECT_FALSE(bar_shown(enemy_ship()));
  EXPECT_FLOAT_EQ(fill_of(enemy_ship())->local_scale().x, 1.0f);
}

}  // namespace
}  // namespace game
