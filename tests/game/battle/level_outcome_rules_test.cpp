#include "game/battle/level_outcome_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

TEST(LevelOutcomeRules, StarsFollowTheShareOfPartsLeft) {
  struct Case {
    int child_count;  // the health bar counts as one child
    int total_ship_parts;
    bool revive_used;
    int percent;
    int stars;
  };
  const Case cases[] = {
      {11, 10, false, 100, 3},                         // every part left
      {9, 10, false, 80, 2},   {8, 10, false, 70, 1},  // 70 is not above 70
      {4, 7, false, 42, 1},                            // 300 / 7 cut toward zero
      {7, 8, false, 75, 2},    {1, 3, false, 0, 1},    // only the base left
      {1, 0, false, 0, 1},                             // a ship that was only its base
      {5, 3, false, 133, 2},                           // more parts than at the start
      {11, 10, true, 100, 1},                          // after a revive one star, whatever is left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.child_count << " of " << c.total_ship_parts);
    EXPECT_EQ(parts_left_percent(c.child_count, c.total_ship_parts), c.percent);
    EXPECT_EQ(stars_for_win(c.child_count, c.total_ship_parts, c.revive_used), c.stars);
  }
}

TEST(LevelOutcomeRules, ResizeIntArrayCopiesWhatFitsIntoANewArrayOfZeros) {
  const std::vector<int> a{3, 1, 2};
  EXPECT_EQ(ResizeIntArray(a, 5), (std::vector<int>{3, 1, 2, 0, 0}));
  EXPECT_EQ(ResizeIntArray(a, 2), (std::vector<int>{3, 1}));
  EXPECT_EQ(ResizeIntArray(a, 3), a);
  EXPECT_EQ(ResizeIntArray({}, 2), (std::vector<int>{0, 0}));
  EXPECT_TRUE(ResizeIntArray(a, -4).empty());
}

TEST(LevelOutcomeRules, StarsOfALevelAreKeptAtTheirBest) {
  std::vector<int> stars(121, 0);
  stars[4] = 3;
  EXPECT_EQ(record_level_stars(stars, 4, 1, 120), 4);
  EXPECT_EQ(stars[4], 3);
  record_level_stars(stars, 5, 2, 120);
  record_level_stars(stars, 5, 3, 120);
  EXPECT_EQ(stars[5], 3);
  EXPECT_EQ(stars.size(), 121u);
  EXPECT_EQ(record_level_stars(stars, 120, 2, 120), 120);  // the last level
  EXPECT_EQ(stars[120], 2);
  EXPECT_EQ(record_level_stars(stars, 0, 2, 120), -1);
}

TEST(LevelOutcomeRules, AnAbsentOrShortStarArrayIsMadeLongEnoughKeepingWhatItHeld) {
  std::vector<int> absent;
  record_level_stars(absent, 7, 2, 120);
  ASSERT_EQ(absent.size(), 121u);
  EXPECT_EQ(absent[7], 2);

  std::vector<int> shorter{0, 3, 2};  // from an older game with fewer levels
  record_level_stars(shorter, 9, 1, 120);
  ASSERT_EQ(shorter.size(), 121u);
  EXPECT_EQ(shorter[1], 3);
  EXPECT_EQ(shorter[2], 2);
  EXPECT_EQ(shorter[9], 1);

  std::vector<int> too_short(121, 0);
  record_level_stars(too_short, 121, 1, 120);  // a level past the last cannot write out of bounds
  EXPECT_EQ(too_short.size(), 122u);
}

TEST(LevelOutcomeRules, CollectedPartsTakeTheNextStoragePositionsAndRestartsStayInTheGame) {
  EXPECT_EQ(new_storage_locations(5, 3), (std::vector<int>{5, 6, 7}));
  EXPECT_TRUE(new_storage_locations(5, 0).empty());
  EXPECT_EQ(restart_level(7, 120), 7);
  EXPECT_EQ(restart_level(121, 120), 120);  // after the last level is won
  EXPECT_EQ(restart_level(0, 120), 1);
}

}  // namespace
}  // namespace game
