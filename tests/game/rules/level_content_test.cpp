// The packaged enemy ships: every file follows the level rules, and together they make a
// campaign that starts easy, grows steadily and keeps bringing parts to meet.
#include <gtest/gtest.h>

#include <algorithm>

#include <set>

#include "engine/platform/resources.h"
#include "game/frontend/global_levels.h"
#include "game/rules/boss_levels.h"
#include "game/rules/global_variables.h"
#include "game/rules/level_checker.h"
#include "game/rules/level_files.h"
#include "game/rules/ship_grid.h"

namespace game {
namespace {

using GV = GlobalVariables;

class LevelContentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::Resources::set_assets_dir(GRIDFLEET_SOURCE_DIR "/assets");
    for (int n = 1; n <= GV::level_last; ++n) {
      ASSERT_TRUE(GV::Update_EnemyShipParts(n)) << n;
      grids_.push_back(GV::EnemyShipParts);
    }
    GV::restore_initial_state();
  }
  static void TearDownTestSuite() { engine::Resources::set_assets_dir({}); }

  static std::vector<std::string> codes(int level) {
    std::vector<std::string> out;
    const EnemyShipGrid& g = grids_[static_cast<size_t>(level - 1)];
    for (int y = 0; y < g.rows(); ++y)
      for (int x = 0; x < g.cols(); ++x)
        if (*g(y, x) != "   ") out.push_back(*g(y, x));
    return out;
  }
  static float total(int level) {
    return GV::Get_ship_power(codes(level)) + GV::Get_ship_defence(codes(level));
  }

  static std::vector<EnemyShipGrid> grids_;
};
std::vector<EnemyShipGrid> LevelContentTest::grids_;

TEST_F(LevelContentTest, EveryPackagedFilePassesTheChecker) {
  const LevelCheckReport report = check_packaged_levels();
  EXPECT_EQ(report.levels_checked, 120);
  for (const auto& p : report.problems)
    ADD_FAILURE() << p;
}

TEST_F(LevelContentTest, FirstLevelIsEasyForTheDefaultShip) {
  const std::vector<std::string> player = {"A4^", "A2^", "o0^", "A2^"};
  ASSERT_GE(codes(1).size(), 2u);
  EXPECT_LT(total(1), GV::Get_ship_power(player) + GV::Get_ship_defence(player));
}

// From one level to the next the enemy grows steadily; every tenth level is a boss that
// stands above the levels around it, and the last one is the strongest of all.
TEST_F(LevelContentTest, StrengthRisesSmoothlyWithBossesAboveTheirNeighbours) {
  for (int n = 2; n <= 120; ++n) {
    if (is_boss_level(n)) continue;
    const int before = is_boss_level(n - 1) ? n - 2 : n - 1;
    // A small ship changes by a block or a gun at a time: up to 15 points either way.
    EXPECT_GE(total(n), std::min(0.8f * total(before), total(before) - 15))
        << "level " << n << " drops too far";
    EXPECT_LE(total(n), std::max(1.3f * total(before), total(before) + 15))
        << "level " << n << " jumps too far";
  }
  for (int boss = 10; boss <= 120; boss += 10) {
    EXPECT_GT(total(boss), total(boss - 1)) << "boss " << boss;
    if (boss < 120) {
      EXPECT_GT(total(boss), total(boss + 1)) << "boss " << boss;
    }
  }
  for (int n = 1; n < 120; ++n)
    EXPECT_GT(total(120), total(n)) << "level " << n;
  EXPECT_GT(total(120), 10.0f * total(1));
}

// A level that brings a cell text met in no earlier level gets the level select's badge, and
// its start panel marks new the tile of the part code inside the last such text (in file
// order). Every badge must point at a tile, and news keep coming every few levels.
TEST_F(LevelContentTest, EveryFewLevelsBringSomethingNewThatTheStartPanelMarks) {
  std::set<std::string> seen;
  int last_news = 1;
  for (int n = 1; n <= 120; ++n) {
    std::string new_part;
    for (const auto& c : codes(n))
      if (seen.insert(c).second) new_part = c;
    if (n < 2 || new_part.empty()) continue;
    bool marked = false;
    for (const auto& tile : Global_Levels::part_tiles())
      marked = marked || new_part.find(tile.code) != std::string::npos;
    EXPECT_TRUE(marked) << "level " << n << " is badged for " << new_part
                        << ", which no start panel tile shows";
    if (n <= 100) {
      EXPECT_LE(n - last_news, 6) << "nothing new from level " << last_news;
    }
    last_news = n;
  }
  EXPECT_GE(last_news, 90);
  // Lasers, shields, anti-lasers and healers come after the basic guns and blocks.
  auto first_level_with = [&](char type) {
    for (int n = 1; n <= 120; ++n)
      for (const auto& c : codes(n))
        if (c[0] == type) return n;
    return 0;
  };
  EXPECT_EQ(first_level_with('A'), 1);
  for (char later : {'B', 'E', 'C', 'H'}) {
    EXPECT_GT(first_level_with(later), first_level_with('D')) << later;
    EXPECT_GT(first_level_with(later), first_level_with('S')) << later;
  }
}

TEST_F(LevelContentTest, ShipsAreSymmetricConnectedAndFaceThePlayer) {
  auto mirror = [](std::string code) {
    if (code[2] == '>')
      code[2] = '<';
    else if (code[2] == '<')
      code[2] = '>';
    return code;
  };
  for (int n = 1; n <= 120; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const EnemyShipGrid& g = grids_[static_cast<size_t>(n - 1)];
    const auto [by, bx] = get_ShipBase("Enemy", g);
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 10; ++x) {
        const std::string& c = *g(y, x);
        if (c == "   ") continue;
        const int mx = 2 * bx - x;
        ASSERT_TRUE(mx >= 0 && mx < 10) << "no room for the mirror of " << y << "-" << x;
        EXPECT_EQ(*g(y, mx), mirror(c)) << y << "-" << x;
        if (c[0] == 'A' || c[0] == 'B' || c[0] == 'C') {
          EXPECT_EQ(c[2], '^') << y << "-" << x;
        }
      }
    }
    // Every part is reached from the base through neighbouring parts.
    std::set<std::pair<int, int>> reached = {{by, bx}};
    std::vector<std::pair<int, int>> todo = {{by, bx}};
    while (!todo.empty()) {
      const auto [y, x] = todo.back();
      todo.pop_back();
      for (const auto& [dy, dx] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int ny = y + dy, nx = x + dx;
        if (g.contains(ny, nx) && *g(ny, nx) != "   " && reached.insert({ny, nx}).second)
          todo.push_back({ny, nx});
      }
    }
    EXPECT_EQ(reached.size(), codes(n).size());
  }
}

TEST_F(LevelContentTest, ShieldsAndHealersSitNextToOtherParts) {
  for (int n = 1; n <= 120; ++n) {
    const EnemyShipGrid& g = grids_[static_cast<size_t>(n - 1)];
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) {
        const std::string& c = *g(y, x);
        if (c[0] != 'E' && c[0] != 'H') continue;
        int around = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if ((dy || dx) && g.contains(y + dy, x + dx) && *g(y + dy, x + dx) != "   ") ++around;
        EXPECT_GE(around, 2) << "level " << n << " " << c << " at " << y << "-" << x;
      }
  }
}

}  // namespace
}  // namespace game
