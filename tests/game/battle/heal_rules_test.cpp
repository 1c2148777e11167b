#include "game/battle/heal_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

TEST(HealRules, AddsThreeUpToTheFullDefence) {
  struct Case {
    int current, max;
    int value, stored;
    bool full;
  };
  const Case cases[] = {
      {3, 5, 6, 5, true},                         // 3 + 3 is cut to 5, the bar hidden
      {1, 5, 4, 4, false},                        // four fifths
      {2, 5, 5, 5, true},   {5, 5, 5, 5, false},  // at full defence: left alone
      {-2, 3, 1, 1, false}, {-9, 10, -6, -6, false},
  };
  for (const Case& c : cases) {
    HealStep s = heal_step(c.current, c.max);
    EXPECT_EQ(s.value, c.value) << c.current << "/" << c.max;
    EXPECT_EQ(s.stored, c.stored) << c.current << "/" << c.max;
    EXPECT_EQ(s.full, c.full) << c.current << "/" << c.max;
  }
}

TEST(HealRules, TheBlockAroundTheHealerWithDiagonalsWithinTheGrid) {
  struct Case {
    int i, j;
    const char* name;
    bool healed;
  };
  const Case cases[] = {
      {2, 2, "Player_A1^_1-1", true},  // diagonal
      {2, 2, "Player_A1^_3-3", true},  {2, 2, "Player_S0>_2-3", true},
      {2, 2, "Player_A1^_0-2", false},  // two rows away
      {2, 2, "Player_A1^_2-4", false},  // two columns away
      {2, 2, "Player_H0^_2-1", false},  // another healer
      {2, 2, "Player_H0^_2-2", false},  // itself
      {0, 0, "Player_A1^_1-1", true},   // at the grid's corner the block is cut
      {0, 0, "Player_A1^_2-0", false}, {0, 3, "Player_A1^_0-4", true},
      {2, 2, "HealthBar_Red", false},  {2, 2, "Player_A1^", false},
      {0, 0, "Player_A1^_x-x", false},  // no position: never row -1
  };
  for (const Case& c : cases)
    EXPECT_EQ(heals_neighbour(c.i, c.j, c.name), c.healed)
        << "healer " << c.i << "-" << c.j << ", " << c.name;
}

TEST(HealRules, PassesComeWhenTheTimerPassesOneSecond) {
  struct Case {
    float frame;
    std::vector<int> pass_frames;  // the first three, counted from 1
  };
  const Case cases[] = {
      {0.4f, {3, 6, 9}},  // 1.2 s, 2.4 s, 3.6 s: the excess is dropped
      {0.5f, {3, 6, 9}},  // 1.0 is not past 1.0
      {0.25f, {5, 10, 15}},
      {2.0f, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    float timer = 0;
    std::vector<int> passes;
    for (int frame = 1; passes.size() < 3 && frame < 100; ++frame)
      if (heal_timer_step(timer, c.frame)) passes.push_back(frame);
    EXPECT_EQ(passes, c.pass_frames) << c.frame;
  }
}

}  // namespace
}  // namespace game
