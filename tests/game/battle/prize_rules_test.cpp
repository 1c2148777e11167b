/*
 * Checks the prize rules as plain calls, with no fight opened: which rolls drop a part of each
 * rarity, the range and repeatability of the roll, the storage code read out of a part's object
 * name, and the gravity scale for a screen height.
 */
#include "game/battle/prize_rules.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "tests/game/fresh_game_test.h"

namespace game {
namespace {

using PrizeRules = testing_support::FreshGameTest;

TEST_F(PrizeRules, EachRarityDropsUpToItsPercentage) {
  struct Case {
    const char* code;
    int last_dropping_roll;  // 0: never
  };
  // "A1" Common (5), "A4" Rare (3), "E0" Epic (1); the bases have no rarity.
  const Case cases[] = {{"A1", 5}, {"S3", 5}, {"A4", 3}, {"B1", 1}, {"E0", 1}, {"O0", 0}};
  for (const Case& c : cases) {
    std::string rarity = rarity_of_code(c.code);
    // A limit includes its own roll: "A4" drops on 1, 2 and 3 and stays away from 4 up, while a
    // limit of 0 fails for every roll.
    for (int roll = 1; roll <= 99; ++roll)
      EXPECT_EQ(prize_drops(rarity, roll), roll <= c.last_dropping_roll)
          << c.code << " (" << rarity << ") roll " << roll;
  }
}

TEST_F(PrizeRules, TheRollIsAWholeNumberFrom1To99AndASeedReplaysIt) {
  engine::Random::seed(7);
  std::vector<int> first;
  std::set<int> seen;
  for (int i = 0; i < 3000; ++i) {
    int r = roll_prize();
    ASSERT_GE(r, 1);
    ASSERT_LE(r, 99);
    first.push_back(r);
    seen.insert(r);
  }
  // With the bounds asserted above, 99 distinct values mean every number came up, both ends
  // included.
  EXPECT_EQ(seen.size(), 99u);
  engine::Random::seed(7);
  for (int expected : first)
    ASSERT_EQ(roll_prize(), expected);
}

TEST_F(PrizeRules, ACollectedPartEntersTheStoragePointingUp) {
  struct Case {
    const char* name;
    std::optional<std::string> code;
  };
  // Whatever direction mark the name carries, the result ends in "^"; "Enemy_B_1-3" has no digit
  // after its letter, so it yields no code.
  const Case cases[] = {
      {"Enemy_B2^_1-3", "B2^"},   {"Enemy_S3>_4-0", "S3^"},     {"Enemy_S8<_9-9", "S8^"},
      {"Astroid_D1^", "D1^"},     {"prise_part", std::nullopt}, {"Enemy_B_1-3", std::nullopt},
      {"Nameless", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(collected_cell_code(c.name), c.code) << c.name;
}

TEST_F(PrizeRules, GravityScaleIsTheScreenHeightOver50InWholeNumbers) {
  // 1920 / 50 is 38.4 and the fraction is dropped; below 50 the result is 0.
  EXPECT_EQ(prize_gravity_scale(1920), 38);
  EXPECT_EQ(prize_gravity_scale(1000), 20);
  EXPECT_EQ(prize_gravity_scale(49), 0);
}

}  // namespace
}  // namespace game
