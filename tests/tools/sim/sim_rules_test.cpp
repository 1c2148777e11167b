// The pieces of the simulator that need no fight: ship files, the progression player's
// rebuild rule and what the balance report points out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/rules/ship_grid.h"
#include "tools/sim/balance_report.h"
#include "tools/sim/progression.h"
#include "tools/sim/ship_builder.h"
#include "tools/sim/ship_file.h"

namespace game::sim {
namespace {

TEST(ShipFile, ReadsTheDefaultShipBack) {
  const ShipFile f = parse_ship_text(
      "# the ship we start with\n,,,,\n,,,,\n,,A4^,,\n"
      ",A2^,o0^,A2^,\n,,,,\n");
  ASSERT_TRUE(f.ship) << f.error;
  EXPECT_EQ(*f.ship, default_player_ship());
  EXPECT_EQ(parse_ship_text(format_ship(default_player_ship())).ship, default_player_ship());
}

TEST(ShipFile, RefusesWhatIsNoShip) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {",,,,\n,,,,\n,,,,\n,,o0^,,\n", "4 rows, not 5"},
      {",,,,\n,,,,\n,,,,\n,,o0^,,\n,,,,\n,,,,\n", "line 6: more than 5 rows"},
      {",,,,\n,,,,\n,,,\n,,o0^,,\n,,,,\n", "line 3: 4 cells, not 5"},
      {",,,,\n,,,,\n,,X1^,,\n,,o0^,,\n,,,,\n", "line 3: cell 3: \"X1^\" is not a part type"},
      {",,,,\n,,,,\n,,A7^,,\n,,o0^,,\n,,,,\n", "line 3: cell 3: \"A7^\" has no such level"},
      {",,,,\n,,,,\n,,A1x,,\n,,o0^,,\n,,,,\n",
       "line 3: cell 3: \"A1x\" has no direction mark (^ > V <)"},
      {",,,,\n,,,,\n,,O0^,,\n,,o0^,,\n,,,,\n",
       "line 3: cell 3: the enemy base cannot be on the player's ship"},
      {",,,,\n,,,,\n,,A1^,,\n,,,,\n,,,,\n", "the ship has no base (o0)"},
      {",,,,\n,,,,\n,,o0^,,\n,,o0^,,\n,,,,\n", "the ship has more than one base"},
  };
  for (const auto& c : cases) {
    const ShipFile f = parse_ship_text(c.text);
    EXPECT_FALSE(f.ship) << c.text;
    EXPECT_EQ(f.error, c.error);
  }
}

TEST(ShipBuilder, TheStartingPartsMakeTheDefaultShip) {
  const BuiltShip b = build_ship({"A2^", "A4^", "A2>"});
  EXPECT_EQ(b.ship, default_player_ship());
  EXPECT_TRUE(b.storage.empty());
}

TEST(ShipBuilder, GunsAroundTheBaseDefencesInFrontStrongestFirst) {
  const BuiltShip b = build_ship({"D0V", "A0^", "E0<", "B4^", "H0^", "o0^"});
  // The strongest gun right in front of the base, the next beside it; all point forward.
  EXPECT_EQ(b.ship(2, 2), "B4^");
  EXPECT_EQ(b.ship(3, 1), "A0^");
  // The shield leads the defences in the middle of the front row, the block beside it.
  EXPECT_EQ(b.ship(1, 2), "E0^");
  EXPECT_EQ(b.ship(1, 1), "D0^");
  EXPECT_EQ(b.ship(1, 3), "H0^");
  EXPECT_EQ(b.ship(3, 2), "o0^");
  EXPECT_EQ(ship_parts(b.ship).size(), 5u);
}

TEST(ShipBuilder, WhatDoesNotFitStaysInStorage) {
  std::vector<std::string> owned(20, "A0^");
  owned.insert(owned.end(), 12, "D0^");
  owned.push_back("B4^");
  const BuiltShip b = build_ship(owned);
  EXPECT_EQ(ship_parts(b.ship).size(), 24u);
  // 14 guns and 10 blocks fill the ship; the weakest of each kind wait.
  EXPECT_EQ(b.storage.size(), 9u);
  EXPECT_EQ(b.ship(2, 2), "B4^");
  // One kind alone takes every cell.
  const BuiltShip guns = build_ship(std::vector<std::string>(30, "A1^"));
  EXPECT_EQ(ship_parts(guns.ship).size(), 24u);
  EXPECT_EQ(guns.storage.size(), 6u);
}

LevelBalance level(int n, int won, float time) {
  LevelBalance l;
  l.level = n;
  l.runs = 4;
  l.runs_won = won;
  l.mean_fight_time = time;
  return l;
}

TEST(BalanceFindings, NamesLostLevelsDropsAndJumps) {
  std::vector<LevelBalance> levels = {
      level(1, 4, 20), level(2, 4, 8), level(3, 1, 9), level(4, 4, 30), level(5, 0, std::nanf("")),
      level(6, 4, 31)};
  levels[3].new_parts = {"B0^"};
  EXPECT_EQ(balance_findings(levels),
            (std::vector<std::string>{"level 2: much easier than the level before (8.0 s after "
                                      "20.0 s)",
                                      "level 3: won in 1 of 4 runs",
                                      "level 4: fight time jumps from 9.0 s to 30.0 s (brings B0^)",
                                      "level 5: won in 0 of 4 runs"}));
}

TEST(RunsText, CarriesWhatTheReportReads) {
  LevelRun won;
  won.level = 7;
  won.won = true;
  won.player_power = 4.5f;
  won.player_defence = 19;
  won.enemy_power = 1.1f;
  won.enemy_defence = 26;
  won.parts_owned = 3;
  won.new_parts = {"S1>", "S1<"};
  FightResult loss, win;
  loss.outcome = Outcome::Loss;
  loss.fight_time = 3.25f;
  loss.damage_taken = {{"A2", 6}, {"o0", 10}};
  win.outcome = Outcome::Win;
  win.fight_time = 11.0f / 3;
  won.fights = {loss, win};
  LevelRun lost = won;
  lost.level = 8;
  lost.won = false;
  lost.fights = {loss};
  lost.new_parts = {};
  const std::vector<LevelRun> run = {won, lost};

  const auto back = parse_runs_text(runs_text(run));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[0].fights[0].total_taken(), 16);
  EXPECT_EQ((*back)[0].fights[1].fight_time, 11.0f / 3);
  EXPECT_EQ((*back)[0].new_parts, won.new_parts);
  EXPECT_TRUE((*back)[1].new_parts.empty());
  EXPECT_EQ(balance_csv(summarize({*back})), balance_csv(summarize({run})));
  for (const char* bad :
       {"level 1 1 2 0 0 0 0 0\nfight 0 1 0\n", "fight 0 1 0\n", "level 1 1 0 0 0 0 0\n",
        "level 1 1 1 0 0 0 0 0\nfight 5 1 0\n", "lvl 1\n"})
    EXPECT_FALSE(parse_runs_text(bad)) << bad;
}

}  // namespace
}  // namespace game::sim
