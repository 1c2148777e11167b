// Fights of the real "Play" scene played again against a record: the same level, ship, policy
// and seed give, frame for frame, the fight the record holds (outcome, time, damage by part
// kind, parts lost and destroyed, prizes, frames run). Work on the engine or the fight's
// per-frame paths that is meant to change nothing shows here when it does change something.
//
// The record is tests/fixtures/sim/recorded_fights.txt. A change to the fight's rules changes
// the fights on purpose: write the record again with
//   GRIDFLEET_RECORD_FIGHTS=1 build/tools_tests --gtest_filter='RecordedFights*'
// and read its difference before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/rules/global_variables.h"
#include "game/rules/ship_grid.h"
#include "tests/game/fresh_game_test.h"
#include "tools/sim/fight_sim.h"
#include "tools/sim/ship_file.h"

namespace game::sim {
namespace {

// Every cell holds a strong part: octagon fire, miniguns, lasers, laser blasts, big
// anti-lasers, shields of both kinds, healers, the heavy block.
constexpr const char* kStrongShip =
    "A4^,B3^,A3^,B3^,A4^\nA3^,E2^,B2^,E1^,A3^\nB4^,H0^,o0^,H0^,B4^\n"
    "A3^,C1^,E0^,C1^,A3^\nD1^,A4^,B2^,A4^,D1^\n";

struct Recorded {
  int level;
  bool strong;
  Policy policy;
  uint64_t seed;
};

// Beams, shields, healers, prizes, the asteroid, wins and losses on both sides.
const Recorded kFights[] = {
    {27, false, Policy::Dodge, 1}, {27, false, Policy::Hold, 7},   {60, false, Policy::Hold, 1},
    {60, false, Policy::Dodge, 3}, {110, false, Policy::Dodge, 1}, {120, false, Policy::Dodge, 2},
    {27, true, Policy::Dodge, 1},  {60, true, Policy::Track, 4},   {110, true, Policy::Dodge, 1},
    {120, true, Policy::Dodge, 5}, {120, true, Policy::Hold, 6},
};

std::string fixture_path() {
  return std::string(GRIDFLEET_TEST_FIXTURES) + "/sim/recorded_fights.txt";
}

class RecordedFights : public testing_support::FreshGameTest {};

TEST_F(RecordedFights, PlayAsRecorded) {
  const ShipFile strong = parse_ship_text(kStrongShip);
  ASSERT_TRUE(strong.ship) << strong.error;
  std::string played;
  for (const Recorded& f : kFights) {
    GlobalVariables::restore_initial_state();
    const FightSetup setup{f.level, f.strong ? *strong.ship : default_player_ship(), f.policy,
                           f.seed, 60};
    std::string error;
    const auto result = run_fight(setup, &error);
    ASSERT_TRUE(result) << error;
    played += std::string(f.strong ? "strong ship, " : "default ship, ") +
              describe(setup, *result) + "  frames: " + std::to_string(result->frames) + "\n";
  }
  if (const char* record = std::getenv("GRIDFLEET_RECORD_FIGHTS"); record && *record == '1') {
    std::ofstream(fixture_path(), std::ios::binary) << played;
    GTEST_SKIP() << "recorded " << fixture_path();
  }
  std::ifstream in(fixture_path(), std::ios::binary);
  ASSERT_TRUE(in) << "no record at " << fixture_path();
  std::stringstream recorded;
  recorded << in.rdbuf();
  EXPECT_EQ(played, recorded.str());
}

}  // namespace
}  // namespace game::sim
