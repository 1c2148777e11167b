/*
 * Pins the values the game's shared state holds at start and checks that restore_initial_state()
 * brings changed ones back. The fields are static, so the tests of one process work on the same
 * copy, and the fixture resets it after each test. The tests that only read therefore rely on that
 * reset as much as on the initial values.
 */
#include "game/rules/global_variables.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using GV = GlobalVariables;

class GlobalVariablesTest : public ::testing::Test {
 protected:
  // GoogleTest runs this even when an ASSERT has ended the test body early, so a half-finished
  // test does not hand its changes to the next one.
  void TearDown() override { GV::restore_initial_state(); }
};

TEST_F(GlobalVariablesTest, StartsWithTheGamesInitialValues) {
  EXPECT_FALSE(GV::androidDebug);
  EXPECT_EQ(GV::game_version, "v0.2 beta");
  EXPECT_FALSE(GV::game_started);
  EXPECT_FALSE(GV::game_paused);
  EXPECT_EQ(GV::astroid_shown_percentage, 8);
  EXPECT_EQ(GV::level_last, 120);
  EXPECT_EQ(GV::Get_Game_MaxLevel(), 120);
  EXPECT_EQ(GV::astroidSts, 0);
  EXPECT_EQ(GV::PlayerShipFirePower, 0.0f);
  EXPECT_EQ(GV::PlayerShipDefence, 0.0f);
  EXPECT_EQ(GV::level, 0);
  EXPECT_EQ(GV::level_max, 1);
  EXPECT_FALSE(GV::user_collected_new_part);
  EXPECT_FALSE(GV::user_has_new_part);
  EXPECT_TRUE(GV::user_new_parts_storage_location.empty());
  EXPECT_EQ(GV::player_laser_extra_delay, 0.0f);
  EXPECT_EQ(GV::enemy_laser_extra_delay, 1.0f);
  EXPECT_TRUE(GV::storage.empty());
  EXPECT_TRUE(GV::level_temp_storage.empty());
  EXPECT_FALSE(GV::enemy_destroyed);
  EXPECT_FALSE(GV::player_destroyed);
  EXPECT_FALSE(GV::level_ended);
  EXPECT_EQ(GV::next_scene, "");
  EXPECT_EQ(GV::C, "Common");
  EXPECT_EQ(GV::R, "Rare");
  EXPECT_EQ(GV::E, "Epic");
  EXPECT_EQ(GV::ShipMaxSizeX, 5);
  EXPECT_EQ(GV::ShipMaxSizeY, 5);
}

TEST_F(GlobalVariablesTest, LevelIndexedArraysHaveAnEntryForLevel120) {
  // The level number itself is the index, so 120 levels need 121 entries and entry 0 belongs to no
  // level.
  ASSERT_EQ(GV::enemy_levels_parts.size(), 121u);
  for (const auto& entry : GV::enemy_levels_parts)
    EXPECT_FALSE(entry.has_value());
  ASSERT_EQ(GV::levels_stars.size(), 121u);
  for (int stars : GV::levels_stars)
    EXPECT_EQ(stars, 0);
}

TEST_F(GlobalVariablesTest, StatusGridsShadowTheirShipGrids) {
  const struct {
    // A reference, so the table looks at the live grids and not at copies of them.
    const StatusGrid& grid;
    int size;
  } grids[] = {{GV::enemyPartSts, 10},
               {GV::playerPartSts, 5},
               {GV::enemyActiveDefenceSts, 10},
               {GV::playerActiveDefenceSts, 5}};
  for (const auto& g : grids) {
    EXPECT_EQ(g.grid.rows(), g.size);
    EXPECT_EQ(g.grid.cols(), g.size);
    EXPECT_EQ(g.grid, StatusGrid(g.size, g.size, 0));
  }
}

TEST_F(GlobalVariablesTest, EnemyGridHasNoTextBeforeTheFirstLoad) {
  ASSERT_EQ(GV::EnemyShipParts.rows(), 10);
  ASSERT_EQ(GV::EnemyShipParts.cols(), 10);
  // No value means that nothing was loaded yet; an empty cell of a loaded level holds three blanks
  // instead.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      EXPECT_FALSE(GV::EnemyShipParts(y, x).has_value());
}

TEST_F(GlobalVariablesTest, PlayerStartsWithTheDefaultShip) {
  ASSERT_EQ(GV::PlayerShipParts.rows(), 5);
  ASSERT_EQ(GV::PlayerShipParts.cols(), 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      std::string expected = "   ";
      if (y == 2 && x == 2) expected = "A4^";
      if (y == 3 && (x == 1 || x == 3)) expected = "A2^";
      if (y == 3 && x == 2) expected = "o0^";
      EXPECT_EQ(GV::PlayerShipParts(y, x), expected) << y << "," << x;
    }
  }
}

TEST_F(GlobalVariablesTest, RestoreBringsBackEveryChangedField) {
  // Touches one field of each kind: plain values, list and array entries, grid cells, a map entry
  // and a value reached only through its setter.
  GV::game_started = true;
  GV::level = 7;
  GV::level_max = 30;
  GV::levels_stars[3] = 2;
  GV::storage.push_back("A0^");
  GV::enemy_levels_parts[1] = std::vector<std::string>{"O0^"};
  GV::PlayerShipParts(0, 0) = "D0^";
  GV::EnemyShipParts(4, 4) = "O0^";
  GV::enemyPartSts(1, 1) = 9;
  GV::prise_rarity_percent["Common"] = 50.0f;
  GV::Set_HealthBar_MaxSize("o", 0, 1.0f);

  GV::restore_initial_state();

  EXPECT_FALSE(GV::game_started);
  EXPECT_EQ(GV::level, 0);
  EXPECT_EQ(GV::level_max, 1);
  EXPECT_EQ(GV::levels_stars[3], 0);
  EXPECT_TRUE(GV::storage.empty());
  EXPECT_FALSE(GV::enemy_levels_parts[1].has_value());
  // The two grids go back to different empty states: blanks for the player, no value for the
  // enemy.
  EXPECT_EQ(GV::PlayerShipParts(0, 0), "   ");
  EXPECT_FALSE(GV::EnemyShipParts(4, 4).has_value());
  EXPECT_EQ(GV::enemyPartSts(1, 1), 0);
  EXPECT_EQ(GV::prise_rarity_percent["Common"], 5.0f);
  EXPECT_EQ(GV::Get_HealthBar_MaxSize("o", 0), 0.0f);
}

}  // namespace
}  // namespace game
