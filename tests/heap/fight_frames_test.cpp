#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "game/battle/fight_stats.h"
#include "game/battle/fire_hit.h"
#include "game/battle/ship_part.h"
#include "game/rules/global_variables.h"
#include "tests/game/battle/hits_support.h"
#include "tests/game/battle/play_scene_support.h"
#include "tests/heap/heap_count.h"

namespace game {
namespace {

using namespace game::battle_testing;
using engine::Object;
using Step = engine::Runtime::FrameStep;

// A full ship of strong parts: every kind of gun, shields, healers.
ShipGrid strong_ship() {
  const char* rows[5][5] = {{"A4^", "B3^", "A3^", "B3^", "A4^"},
                            {"A3^", "E2^", "B2^", "E1^", "A3^"},
                            {"B4^", "H0^", "o0^", "H0^", "B4^"},
                            {"A3^", "C1^", "E0^", "C1^", "A3^"},
                            {"D1^", "A4^", "B2^", "A4^", "D1^"}};
  ShipGrid grid(GlobalVariables::ShipMaxSizeY, GlobalVariables::ShipMaxSizeX,
                std::string(kEmptyCell));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
      grid(y, x) = rows[y][x];
  return grid;
}

bool fight_over() {
  return GlobalVariables::enemy_destroyed || GlobalVariables::player_destroyed ||
         GlobalVariables::level_ended;
}

class SteadyFightFrames : public PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    if (!heap_count::available()) GTEST_SKIP() << "the sanitizer keeps operator new";
  }
  FightStatistics stats() { return gf().object()->get_component<FightStats>()->stats; }

  // Runs the fight on for up to 30 seconds, failing on each step of a frame that allocates
  // (the frame a ship goes in is not a steady one: every part bursts at once), with
  // `each_frame` called after every frame; the frames run.
  int counted_frames(const std::function<void()>& each_frame = {}) {
    const long steps_before = scene().physics().step_count();
    long made = 0, started = 0;
    int frames_counted = 0;
    // What each step of the frame running made: (step, allocations).
    std::vector<std::pair<int, long>> this_frame;
    this_frame.reserve(16);
    runtime_->set_step_observer([&](Step step, bool ended) {
      const long now = heap_count::allocations();
      if (!ended) {
        started = now;
      } else if (now != started && this_frame.size() < this_frame.capacity()) {
        this_frame.emplace_back(static_cast<int>(step), now - started);
      }
    });
    for (; frames_counted < 60 * 30 && !fight_over(); ++frames_counted) {
      this_frame.clear();
      frames(1);
      if (!fight_over()) {
        for (const auto& [step, n] : this_frame) {
          made += n;
          ADD_FAILURE() << "step " << step << " allocated " << n << " in frame " << frames_counted;
        }
      }
      if (each_frame) each_frame();
    }
    runtime_->set_step_observer(nullptr);
    EXPECT_EQ(made, 0);
    EXPECT_GE(scene().physics().step_count() - steps_before, frames_counted - 1);
    return frames_counted;
  }
};

// The busiest fight there is, level 120 against a full ship, after its first seconds: while
// it goes on, parts are hit, flash and burst, shields shimmer, beams flash and their shots are
// re-armed, healers heal and parts go with their explosions, and nothing of it allocates: not
// the frame's starts and updates, its physics step (Box2D's own memory and the shapes of the
// colliders switched on again included), its timed calls nor its end-of-frame destruction.
TEST_F(SteadyFightFrames, AllocateNothing) {
  open_fight(120, strong_ship(), 120);
  seconds(2);
  const FightStatistics before = stats();
  EXPECT_GT(counted_frames(), 600);
  const FightStatistics after = stats();
  EXPECT_GT(after.own_parts_lost + after.enemy_parts_destroyed,
            before.own_parts_lost + before.enemy_parts_destroyed)
      << "parts went while it was counted";
  EXPECT_GT(after.damage_taken, before.damage_taken);
  EXPECT_GT(after.damage_dealt, before.damage_dealt);
  // Shots hit and came back armed, beams flashed: their colliders were switched on again.
  EXPECT_GT(after.shots_hit, before.shots_hit);
  EXPECT_GT(after.shots_fired, before.shots_fired);
}

// The same fight with every enemy part dropping its prize and the asteroid on its way: the
// frames prizes are released, fall, are caught or fall off the field in, and those the
// asteroid arrives and flies in, allocate nothing either (both are lent from their pools).
TEST_F(SteadyFightFrames, FallingPrizesAndTheAsteroidAllocateNothing) {
  for (auto& [rarity, percent] : GlobalVariables::prise_rarity_percent)
    percent = 100;
  // A player past the first fights: the hint about the first prize ever shows once in a
  // game's life, and telling the settings file it was seen is no steady frame.
  hints_done();
  open_fight(120, strong_ship(), 120);
  gf().cancel_invoke("add_astroid");
  seconds(2);
  ASSERT_EQ(gf().Astroids_group->child_count(), 0);
  gf().invoke("add_astroid", 1);
  // The sound device's stand-in keeps a clip's path the first time the program plays it:
  // once a run, not once a fight.
  gf().PlayAudio("prise");
  const FightStatistics before = stats();
  int most_prizes = 0;
  bool rock_came = false;
  Object* enemy = enemy_ship();
  const int enemy_parts = enemy->child_count();
  const int counted = counted_frames([&] {
    most_prizes = std::max(most_prizes, gf().Prizes_group->child_count());
    rock_came = rock_came || gf().Astroids_group->child_count() > 0;
  });
  // The asteroid ends the fight when it reaches the enemy's base.
  EXPECT_GT(counted, 60);
  EXPECT_TRUE(rock_came);
  EXPECT_GT(most_prizes, 0);
  EXPECT_LT(enemy->child_count(), enemy_parts);
  EXPECT_GT(stats().prizes_caught, before.prizes_caught) << "prizes were caught";
}

// Hits delivered by hand on the real scene, as the physics step reports them, after one
// round of the same to warm up: a part hit and flashing, a shield shimmering, an enemy part
// going without a prize and a player part going, each with its explosion lent from the
// pool, its burst and its sound. None of it allocates.
class HitsAfterWarmUp : public HitsSceneTest {
 protected:
  void SetUp() override {
    HitsSceneTest::SetUp();
    if (!heap_count::available()) GTEST_SKIP() << "the sanitizer keeps operator new";
  }
  // Enemy parts beside the base that carry no shield, and the enemy's first shield.
  std::vector<Object*> bare_enemy_parts() {
    std::vector<Object*> out;
    for (Object* p : enemy_ship()->children())
      if (p->compare_tag("enemy") && !p->find_child(p->name())) out.push_back(p);
    return out;
  }
  Object* enemy_shield() {
    for (Object* p : enemy_ship()->children())
      if (Object* s = p->find_child(p->name()); s && s->compare_tag("defence")) return s;
    return nullptr;
  }
  // The allocations of one contact.
  static long counted(Object* carrier, Object* other) {
    arm(carrier);
    const long before = heap_count::allocations();
    contact(carrier, other);
    return heap_count::allocations() - before;
  }
};

TEST_F(HitsAfterWarmUp, HitsShimmersAndPartsGoingAllocateNothing) {
  open_fight(45, player_grid({{3, 2, "o0^"}, {2, 2, "B0^"}, {3, 1, "A0^"}, {3, 3, "A0^"}}));
  GlobalVariables::game_paused = true;
  gf().hide_all_fires();
  Object* beam = find("PlayerFire_3");
  Object* enemy_shot = nullptr;
  std::vector<Object*> look = shots_in_flight();
  for (Object* p : enemy_ship()->children())
    for (Object* c : p->children())
      look.push_back(c);
  for (Object* shot : look)
    if (shot->name().rfind("EnemyFire_", 0) == 0 && parse_shot_name(shot->name()).damage > 0 &&
        shot->get_component<FireHit>())
      enemy_shot = shot;
  ASSERT_NE(beam, nullptr);
  ASSERT_NE(enemy_shot, nullptr);
  std::vector<Object*> enemy_parts = bare_enemy_parts();
  Object* shield = enemy_shield();
  ASSERT_GE(enemy_parts.size(), 4u);
  ASSERT_NE(shield, nullptr);
  // A roll that drops no prize, whatever the part's rarity.
  uint64_t no_prize = 1;
  for (;; ++no_prize) {
    engine::Random::seed(no_prize);
    if (engine::Random::range(1, 99) == 99) break;
  }

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Object* hit = enemy_parts[2 * round];
    Object* going = enemy_parts[2 * round + 1];
    Object* own = part("Player", "A0^", 3, 1 + 2 * round);
    ASSERT_NE(own, nullptr);
    const ShipPart* going_part = ShipPart::of(*going);
    ASSERT_NE(going_part, nullptr);
    // The part hit and the shield hold; the other two go.
    const PartObjectName& hit_at = ShipPart::of(*hit)->name();
    const PartObjectName& shield_at = ShipPart::of(*shield)->name();
    GlobalVariables::enemyPartSts(hit_at.y, hit_at.x) = 100;
    GlobalVariables::enemyActiveDefenceSts(shield_at.y, shield_at.x) = 100;
    GlobalVariables::enemyPartSts(going_part->name().y, going_part->name().x) = 1;
    GlobalVariables::playerPartSts(3, 1 + 2 * round) = 1;
    const int explosions_before = explosions();
    long made = 0;
    in_frame([&] {
      made += counted(beam, hit);
      made += counted(beam, shield);
      engine::Random::seed(no_prize);
      made += counted(beam, going);
      made += counted(enemy_shot, own);
    });
    EXPECT_EQ(explosions() - explosions_before, 2);
    EXPECT_EQ(part("Player", "A0^", 3, 1 + 2 * round), nullptr);
    EXPECT_TRUE(prizes().empty());
    if (round == 1) {
      EXPECT_EQ(made, 0);
    }
    seconds(1);  // the explosions go back
  }
}

}  // namespace
}  // namespace game
