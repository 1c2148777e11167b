// The fight simulator plays the real "Play" scene: the same seed gives the same fight, a
// ship that cannot be hurt wins, one that cannot hurt times out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "game/rules/global_variables.h"
#include "game/rules/ship_grid.h"
#include "tests/game/fresh_game_test.h"
#include "tests/support/error_lines.h"
#include "tests/tools/sim/test_levels.h"
#include "tools/sim/fight_sim.h"
#include "tools/sim/progression.h"
#include "tools/sim/ship_file.h"

namespace game::sim {
namespace {

using G = GlobalVariables;

using test_levels::kUnarmedEnemy;
using test_levels::wall_of_blocks;

class FightSimTest : public testing_support::FreshGameTest {
 protected:
  void TearDown() override {
    engine::Resources::set_assets_dir({});
    FreshGameTest::TearDown();
  }
  // Level 1 of an assets folder of its own is the unarmed enemy.
  void fight_the_unarmed_enemy() {
    std::filesystem::create_directories(dir_ / "assets" / "levels");
    std::ofstream(dir_ / "assets" / "levels" / "1.txt") << kUnarmedEnemy;
    engine::Resources::set_assets_dir(dir_ / "assets");
  }
  static ShipGrid ship(const char* text) {
    ShipFile f = parse_ship_text(text);
    EXPECT_TRUE(f.ship) << f.error;
    return f.ship.value_or(default_player_ship());
  }
  static FightResult fight(const FightSetup& setup) {
    std::string error;
    std::optional<FightResult> r = run_fight(setup, &error);
    EXPECT_TRUE(r) << error;
    return r.value_or(FightResult{});
  }
};

TEST_F(FightSimTest, TheSameSeedGivesTheSameFight) {
  // Level 27 hurts both sides and drops prizes now and then.
  for (Policy policy : {Policy::Hold, Policy::Dodge}) {
    FightSetup setup{27, default_player_ship(), policy, 7, 60};
    G::restore_initial_state();
    const FightResult first = fight(setup);
    G::restore_initial_state();
    const FightResult second = fight(setup);
    EXPECT_EQ(first, second) << policy_name(policy);
    EXPECT_GT(first.total_dealt(), 0);
    EXPECT_GT(first.frames, 60);
  }
  // A whole progression through the first levels, prizes and rebuilt ships included.
  ProgressionSetup run;
  run.last_level = 4;
  const auto a = run_progression(run);
  const auto b = run_progression(run);
  ASSERT_EQ(a.size(), 4u);
  ASSERT_EQ(b.size(), 4u);
  for (size_t i = 0; i < a.size(); ++i)
    EXPECT_EQ(a[i].fights, b[i].fights) << "level " << a[i].level;
}

// The other policies fight with the run's ship and keep nothing: the run goes as it goes
// without them.
TEST_F(FightSimTest, ComparedPoliciesLeaveNoTrace) {
  ProgressionSetup plain;
  plain.last_level = 6;
  ProgressionSetup compared = plain;
  compared.compare = {Policy::Hold, Policy::Track};
  const auto a = run_progression(plain);
  const auto b = run_progression(compared);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].fights, b[i].fights) << "level " << a[i].level;
    EXPECT_EQ(a[i].ship, b[i].ship) << "level " << a[i].level;
    EXPECT_TRUE(a[i].others.empty());
    ASSERT_EQ(b[i].others.size(), 2u);
    EXPECT_EQ(b[i].others[0].policy, Policy::Hold);
    EXPECT_EQ(b[i].others[1].policy, Policy::Track);
  }
}

// A level still lost after its tries sends the player back to levels it has won, for their
// prizes, round after round, before it tries again; one never won is passed over at last.
TEST_F(FightSimTest, ALostLevelIsCaughtUpOnThenPassedOver) {
  // Level 1 is the unarmed enemy; level 2 an enemy of blocks only, too many to break before
  // the fight is cut off.
  fight_the_unarmed_enemy();
  std::ofstream(dir_ / "assets" / "levels" / "2.txt") << wall_of_blocks();
  ProgressionSetup run;
  run.last_level = 2;
  run.retries = 1;
  run.time_limit = 30;
  run.catch_up_rounds = 2;
  run.replays_per_round = 3;
  run.catch_up_tries = 1;
  const auto levels = run_progression(run);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_TRUE(levels[0].won_in_tries);
  EXPECT_EQ(levels[0].replays, 0);
  EXPECT_FALSE(levels[1].won);
  EXPECT_FALSE(levels[1].won_in_tries);
  // Two rounds of three replays of level 1 (the only one won), each followed by one try.
  EXPECT_EQ(levels[1].replays, 6);
  EXPECT_EQ(levels[1].fights.size(), 2u + 2u);
  for (const FightResult& f : levels[1].fights)
    EXPECT_EQ(f.outcome, Outcome::TimeOut);
}

// Catching up goes back to where the guns the ship lacks drop, not merely to the level won
// last; with no gun worth catching anywhere it goes by the levels won last, newest first.
TEST_F(FightSimTest, CatchingUpReplaysTheLevelWhoseGunsTheShipLacks) {
  std::filesystem::create_directories(dir_ / "assets" / "levels");
  std::string armed = kUnarmedEnemy;
  armed.replace(armed.find("D0^"), 3, "A0^");  // the part in front of the base: a gun
  engine::Resources::set_assets_dir(dir_ / "assets");
  ProgressionSetup run;
  run.retries = 0;
  run.time_limit = 20;
  run.catch_up_rounds = 2;
  run.replays_per_round = 2;
  run.catch_up_tries = 1;
  struct Case {
    const char* first;
    std::vector<int> replayed;
  };
  for (const Case& c : {Case{armed.c_str(), {1, 1, 1, 1}}, Case{kUnarmedEnemy, {2, 1, 2, 1}}}) {
    std::ofstream(dir_ / "assets" / "levels" / "1.txt") << c.first;
    std::ofstream(dir_ / "assets" / "levels" / "2.txt") << kUnarmedEnemy;
    std::ofstream(dir_ / "assets" / "levels" / "3.txt") << wall_of_blocks();
    run.last_level = 3;
    const auto levels = run_progression(run);
    ASSERT_EQ(levels.size(), 3u);
    ASSERT_TRUE(levels[0].won && levels[1].won) << c.first;
    EXPECT_FALSE(levels[2].won);
    EXPECT_EQ(levels[2].replayed, c.replayed) << c.first;
  }
}

TEST_F(FightSimTest, AnEnemyWithoutGunsIsWon) {
  fight_the_unarmed_enemy();
  for (Policy policy : {Policy::Hold, Policy::Dodge, Policy::Track}) {
    G::restore_initial_state();
    const FightResult r = fight({1, default_player_ship(), policy, 3, 120});
    EXPECT_EQ(r.outcome, Outcome::Win) << policy_name(policy);
    EXPECT_EQ(r.total_taken(), 0) << policy_name(policy);
    EXPECT_TRUE(r.parts_lost.empty());
    EXPECT_EQ(r.stars, 3);
    // The win was the base's: its ten points are in what was dealt.
    EXPECT_EQ(r.damage_dealt.count("O0"), 1u);
    EXPECT_GT(r.fight_time, 0);
    EXPECT_LT(r.fight_time, 120);
  }
}

TEST_F(FightSimTest, AShipWithoutGunsTimesOut) {
  fight_the_unarmed_enemy();
  const ShipGrid blocks = ship(",,,,\n,,,,\n,,D0^,,\n,D0^,o0^,D0^,\n,,,,\n");
  for (Policy policy : {Policy::Hold, Policy::Dodge}) {
    G::restore_initial_state();
    const FightResult r = fight({1, blocks, policy, 5, 20});
    EXPECT_EQ(r.outcome, Outcome::TimeOut) << policy_name(policy);
    EXPECT_NEAR(r.fight_time, 20, 1.0f / 30);
    EXPECT_EQ(r.total_dealt(), 0);
    EXPECT_EQ(r.total_taken(), 0);
  }
}

TEST_F(FightSimTest, ALevelThatCannotBeReadIsNoFight) {
  std::filesystem::create_directories(dir_ / "empty" / "levels");
  engine::Resources::set_assets_dir(dir_ / "empty");
  test_support::expect_error("Level file not found: levels/3");
  std::string error;
  EXPECT_FALSE(run_fight({3, default_player_ship(), Policy::Hold, 1, 10}, &error));
  EXPECT_EQ(error, "level 3 could not be read");
  EXPECT_TRUE(engine::Log::contains("Level file not found: levels/3"));
}

}  // namespace
}  // namespace game::sim
