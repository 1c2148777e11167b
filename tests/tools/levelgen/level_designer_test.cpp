// The level generator's ships: every file it writes follows the rules the game's level
// check enforces, every tenth level is a boss that stands out from the levels beside it, and
// the last level is the strongest of all.
#include "tools/levelgen/level_designer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/rules/boss_levels.h"
#include "game/rules/global_variables.h"
#include "game/rules/level_checker.h"
#include "game/rules/level_files.h"

namespace levelgen {
namespace {

using game::GlobalVariables;

class LevelDesigner : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { levels_ = design_levels(GlobalVariables::level_last); }

  static std::vector<std::string> codes(const DesignedLevel& l) {
    std::vector<std::string> out;
    for (int y = 0; y < l.grid.rows(); ++y)
      for (int x = 0; x < l.grid.cols(); ++x)
        if (l.grid(y, x)) out.push_back(*l.grid(y, x));
    return out;
  }
  static float strength(const DesignedLevel& l) {
    return GlobalVariables::Get_ship_power(codes(l)) + GlobalVariables::Get_ship_defence(codes(l));
  }
  static int width(const DesignedLevel& l) {
    int lo = l.grid.cols(), hi = -1;
    for (int y = 0; y < l.grid.rows(); ++y)
      for (int x = 0; x < l.grid.cols(); ++x)
        if (l.grid(y, x)) {
          lo = std::min(lo, x);
          hi = std::max(hi, x);
        }
    return hi - lo + 1;
  }
  static const DesignedLevel& level(int n) { return levels_[static_cast<size_t>(n - 1)]; }

  static std::vector<DesignedLevel> levels_;
};
std::vector<DesignedLevel> LevelDesigner::levels_;

TEST_F(LevelDesigner, EveryShipFollowsTheLevelFileRules) {
  ASSERT_EQ(levels_.size(), 120u);
  for (const DesignedLevel& l : levels_) {
    const std::string text = game::format_level_file(l.grid);
    for (const std::string& problem : game::check_level_text(l.level, text))
      ADD_FAILURE() << problem;
  }
  // The same input always gives the same ships.
  const std::vector<DesignedLevel> again = design_levels(GlobalVariables::level_last);
  for (size_t i = 0; i < levels_.size(); ++i)
    EXPECT_EQ(game::format_level_file(again[i].grid), game::format_level_file(levels_[i].grid))
        << "level " << levels_[i].level;
}

// The level files the game ships are the designer's ships as it makes them now: a change of
// the designer (its ladder, its factors, how it places lasers) shows here until the files are
// written again with `gridfleet-levelgen --write`.
TEST_F(LevelDesigner, ThePackagedLevelsAreTheDesignedOnes) {
  const std::filesystem::path folder =
      std::filesystem::path(GRIDFLEET_SOURCE_DIR) / "assets" / "levels";
  for (const DesignedLevel& l : levels_) {
    std::ifstream in(folder / (std::to_string(l.level) + ".txt"), std::ios::binary);
    ASSERT_TRUE(in) << "level " << l.level;
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), game::format_level_file(l.grid)) << "level " << l.level;
  }
}

// A boss is wider and denser than the levels on either side of it, and stronger by the
// measures the start panel shows.
TEST_F(LevelDesigner, EveryTenthLevelIsABoss) {
  for (const DesignedLevel& l : levels_) {
    SCOPED_TRACE("level " + std::to_string(l.level));
    EXPECT_EQ(l.boss, game::is_boss_level(l.level));
    if (!l.boss) continue;
    EXPECT_EQ(width(l), 9) << "a boss spans every column it may";
    for (int n : {l.level - 1, l.level + 1}) {
      if (n > GlobalVariables::level_last) continue;
      const DesignedLevel& beside = level(n);
      EXPECT_GT(width(l), width(beside)) << "level " << n;
      EXPECT_GT(codes(l).size(), codes(beside).size()) << "level " << n;
      EXPECT_GT(strength(l), strength(beside)) << "level " << n;
    }
  }
  for (const DesignedLevel& l : levels_) {
    if (l.level != 120) {
      EXPECT_GT(strength(level(120)), strength(l)) << "level " << l.level;
    }
  }
}

}  // namespace
}  // namespace levelgen
