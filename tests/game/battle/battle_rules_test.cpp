/*
 * Checks the rules for firing, starting a fight and filling health bars as plain functions of
 * their arguments, with no scene and no frames. Most tests run a small table of cases around a
 * limit, where a changed comparison would show first. For shots, the period from fire_range() is
 * what relaunch_due() compares the timer with.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "game/battle/fight_start_rules.h"
#include "game/battle/health_bar_rules.h"
#include "game/battle/shot_rules.h"

namespace game {
namespace {

// 8 / 5 is 1.6 and 8 / 3.5 about 2.2857. A speed of zero gives an infinite period, which no finite
// timer gets past, not even one at 1e9.
TEST(ShotRules, APeriodIsEightOverTheSpeedAndASpeedOfZeroNeverRelaunches) {
  EXPECT_FLOAT_EQ(fire_range(5), 1.6f);
  EXPECT_NEAR(fire_range(3.5f), 2.2857f, 1e-4);
  EXPECT_FLOAT_EQ(fire_range(2), 4.0f);
  EXPECT_TRUE(std::isinf(fire_range(0)));
  EXPECT_FALSE(relaunch_due(1e9f, fire_range(0)));
}

TEST(ShotRules, ARelaunchIsDueOnlyWhenTheTimerIsPastThePeriod) {
  // A period of 2 s at 0.5 s frames: 2.0 on the fourth frame is not enough, 2.5 is.
  EXPECT_FALSE(relaunch_due(2.0f, 2.0f));
  EXPECT_TRUE(relaunch_due(2.5f, 2.0f));
}

TEST(ShotRules, OnlyShotsNamedByAssemblyMove) {
  EXPECT_TRUE(is_ship_shot("PlayerFire"));
  EXPECT_TRUE(is_ship_shot("EnemyFire"));
  for (const char* name : {"Fire", "Astroid", "playerfire", ""})
    EXPECT_FALSE(is_ship_shot(name)) << name;
}

TEST(ShotRules, EnemyBeamsFirstFlashOneSecondAfterThePlayers) {
  // The delay is the side's extra plus the shot's own: EnemyFire_3 gives 1 + 0.5 = 1.5. A name of
  // neither side, such as Fire, counts as the enemy's.
  struct Case {
    const char* name;
    float delay_before_start;
    float first;
  };
  // The starting extra delays: 0 for the player, 1 for the enemy.
  for (const Case& c : {Case{"PlayerFire_3", 0.5f, 0.5f}, Case{"EnemyFire_3", 0.5f, 1.5f},
                        Case{"EnemyFire_25", 0, 1}, Case{"Fire", 0, 1}})
    EXPECT_FLOAT_EQ(first_flash_delay(c.name, 0, 1, c.delay_before_start), c.first) << c.name;
}

TEST(FightStartRules, TheAsteroidComesOnRollsBelowThePercentage) {
  struct Case {
    int roll, percentage;
    bool comes;
  };
  // The roll must be strictly below the percentage: of 8, a 7 brings the asteroid and an 8 does
  // not. A roll of 1 therefore fails at 1 percent.
  for (const Case& c : {Case{1, 8, true}, Case{7, 8, true}, Case{8, 8, false}, Case{99, 8, false},
                        Case{1, 1, false}, Case{99, 100, true}})
    EXPECT_EQ(asteroid_comes(c.roll, c.percentage), c.comes) << c.roll << " of " << c.percentage;
}

TEST(FightStartRules, AFightNeedsAStartedGameAndALevelThatExists) {
  // No value means the fight may open. Both ends of the range count as existing levels, so 120
  // passes and 121 is refused.
  EXPECT_EQ(fight_refusal(true, 1, 120), std::nullopt);
  EXPECT_EQ(fight_refusal(true, 120, 120), std::nullopt);
  EXPECT_EQ(fight_refusal(false, 1, 120),
            "Fight not opened: the game was not started from the level select");
  for (int level : {0, -3, 121})
    EXPECT_EQ(fight_refusal(true, level, 120), "Fight not opened: there is no level " +
                                                   std::to_string(level) + " (levels 1 to 120)");
}

TEST(HealthBarRules, TheFillIsTheRemainingShareAndEmptyAtZeroOrBelow) {
  struct Case {
    int current, full;
    float size, fill;
  };
  // The fill is current / full * size, so 3 of 4 at size 2 gives 1.5. Negative health stops at 0,
  // and a full value of 0 gives an empty bar instead of a division by zero.
  for (const Case& c : {Case{4, 4, 1, 1}, Case{1, 4, 1, 0.25f}, Case{25, 50, 1, 0.5f},
                        Case{3, 4, 2, 1.5f}, Case{0, 4, 1, 0}, Case{-2, 4, 1, 0}, Case{5, 0, 1, 0}})
    EXPECT_FLOAT_EQ(health_bar_fill(c.current, c.full, c.size), c.fill)
        << c.current << " of " << c.full;
}

}  // namespace
}  // namespace game
