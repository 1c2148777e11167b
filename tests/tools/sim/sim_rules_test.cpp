// The pieces of the simulator that need no fight: ship files, the progression player's
// rebuild rule and what the balance report points out.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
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
  // The blast, which harms laser shields only, comes after a basic gun for all its power
  // measure.
  EXPECT_EQ(b.ship(2, 2), "A0^");
  EXPECT_EQ(b.ship(3, 1), "B4^");
  // The shield leads the defences in the middle of the front row, the block beside it.
  EXPECT_EQ(b.ship(1, 2), "E0^");
  EXPECT_EQ(b.ship(1, 1), "D0^");
  EXPECT_EQ(b.ship(1, 3), "H0^");
  EXPECT_EQ(b.ship(3, 2), "o0^");
  EXPECT_EQ(ship_parts(b.ship).size(), 5u);
}

TEST(ShipBuilder, GunsRankByWhatOfTheirFireReachesTheEnemy) {
  // The octagon guns fire most of their shots sideways and back: the triple laser and the
  // minigun, all of whose shots go forward, come first for less power measure.
  const BuiltShip b = build_ship({"A3^", "A4^", "B2^"});
  EXPECT_EQ(b.ship(2, 2), "B2^");
  EXPECT_EQ(b.ship(3, 1), "A4^");
  EXPECT_EQ(b.ship(3, 3), "A3^");
  const struct {
    const char* code;
    float reaching;
  } cases[] = {{"A0^", 0.375f}, {"A3^", 0.75f}, {"B3^", 1.875f}, {"B4^", 0.0f}, {"D0^", 0.0f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(reaching_power(c.code), c.reaching) << c.code;
}

TEST(ShipBuilder, AgainstLaserShieldsFireballsAndABlastComeFirst) {
  const std::vector<std::string> owned = {"B2^", "A4^", "B4^", "A0^"};
  // Without laser shields the blast, which harms nothing else, comes last.
  const BuiltShip plain = build_ship(owned, {"O0^", "D0^", "E0^"});
  EXPECT_EQ(plain.ship(2, 2), "B2^");
  EXPECT_EQ(plain.ship(3, 1), "A4^");
  EXPECT_EQ(plain.ship(2, 1), "B4^");
  // Laser shields stop beams and let fireballs through: the minigun leads, the triple laser
  // follows at less than half its worth, and the blast that breaks the shields comes before the
  // basic gun.
  const BuiltShip shielded = build_ship(owned, {"O0^", "D0^", "E2^"});
  EXPECT_EQ(shielded.ship(2, 2), "A4^");
  EXPECT_EQ(shielded.ship(3, 1), "B2^");
  EXPECT_EQ(shielded.ship(3, 3), "B4^");
  EXPECT_TRUE(has_laser_shields({"E1V"}));
  EXPECT_FALSE(has_laser_shields({"E0^", "C1^"}));
}

TEST(ShipBuilder, WhatDoesNotFitStaysInStorage) {
  std::vector<std::string> owned(20, "A0^");
  owned.insert(owned.end(), 12, "D0^");
  owned.push_back("B4^");
  const BuiltShip b = build_ship(owned);
  EXPECT_EQ(ship_parts(b.ship).size(), 24u);
  // 14 guns and 10 blocks fill the ship; the weakest of each kind wait.
  EXPECT_EQ(b.storage.size(), 9u);
  EXPECT_EQ(b.ship(2, 2), "A0^");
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
  won.won_in_tries = true;
  won.enemy_parts = 12;
  won.enemy_width = 5;
  won.others = {{Policy::Hold, Outcome::Loss, 7.5f}, {Policy::Track, Outcome::TimeOut, 120}};
  LevelRun lost = won;
  lost.level = 8;
  lost.won = false;
  lost.won_in_tries = false;
  lost.replays = 6;
  lost.fights = {loss};
  lost.new_parts = {};
  lost.others = {};
  const std::vector<LevelRun> run = {won, lost};

  const auto back = parse_runs_text(runs_text(run));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[0].fights[0].total_taken(), 16);
  EXPECT_EQ((*back)[0].fights[1].fight_time, 11.0f / 3);
  EXPECT_EQ((*back)[0].new_parts, won.new_parts);
  EXPECT_EQ((*back)[0].others, won.others);
  EXPECT_TRUE((*back)[0].won_in_tries);
  EXPECT_EQ((*back)[0].enemy_width, 5);
  EXPECT_TRUE((*back)[1].new_parts.empty());
  EXPECT_TRUE((*back)[1].others.empty());
  EXPECT_EQ((*back)[1].replays, 6);
  EXPECT_EQ(balance_csv(summarize({*back})), balance_csv(summarize({run})));
  for (const char* bad :
       {"level 1 1 1 2 0 0 0 0 0 0 0 0 - -\nfight 0 1 0\n", "fight 0 1 0\n",
        "level 1 1 1 0 0 0 0 0 0\n", "level 1 1 1 1 0 0 0 0 0 0 0 0 - -\nfight 5 1 0\n",
        "level 1 1 1 0 0 0 0 0 0 0 0 0 - fly:0:1\n", "level 1 1 1 0 0 0 0 0 0 0 0 0 - hold:7:1\n",
        "level 1 1 1 0 0 0 0 0 0 0 0 0 - hold:0\n", "lvl 1\n"})
    EXPECT_FALSE(parse_runs_text(bad)) << bad;
}

// A run of one level: its verdict, first try and the others' fights as given.
LevelRun run_of(int level, bool first_won, bool enemy_stronger, bool hold_won = false,
                float time = 10) {
  LevelRun l;
  l.level = level;
  l.won = l.won_in_tries = true;
  FightResult f;
  f.outcome = first_won ? Outcome::Win : Outcome::Loss;
  f.fight_time = time;
  l.fights = {f};
  if (!first_won) {
    f.outcome = Outcome::Win;
    l.fights.push_back(f);
  }
  l.player_power = 10;
  l.player_defence = 40;
  l.enemy_power = 10;
  l.enemy_defence = enemy_stronger ? 60 : 30;
  l.others = {{Policy::Hold, hold_won ? Outcome::Win : Outcome::Loss, time},
              {Policy::Track, Outcome::Win, time}};
  return l;
}

TEST(BalanceReport, BlocksBossesVerdictAndTargets) {
  // Four runs of 20 levels: the first nine always won, level 10 and the second block won one
  // time in two;
  // the player is called stronger on the first block only; hold wins level 7 everywhere.
  std::vector<std::vector<LevelRun>> runs(4);
  for (int r = 0; r < 4; ++r)
    for (int n = 1; n <= 20; ++n)
      runs[static_cast<size_t>(r)].push_back(
          run_of(n, n < 10 || r > 1, n > 10, n == 7, n == 10 ? 30.0f : 5.0f + n));
  const std::vector<LevelBalance> levels = summarize(runs);
  const std::vector<BlockBalance> blocks = blocks_of(levels);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_FLOAT_EQ(blocks[0].first_try_rate, 0.95f);
  EXPECT_FLOAT_EQ(blocks[1].first_try_rate, 0.5f);
  EXPECT_FLOAT_EQ(blocks[0].policy_rates.at("hold"), 0.1f);
  EXPECT_FLOAT_EQ(levels[6].policy_rate("hold"), 1.0f);

  ReportInfo info;
  info.policy = "dodge";
  info.compared = {"hold", "track"};
  for (int r = 0; r < 4; ++r)
    info.runs.push_back(summarize_run(static_cast<uint64_t>(r + 1), runs[static_cast<size_t>(r)]));
  std::map<std::string, Target> by_goal;
  for (const Target& t : ladder_targets(levels, info))
    by_goal[t.goal.substr(0, 18)] = t;
  // The first block is won on the first try 95 % of the time; the last (here 11-20) is not
  // within 55-75 %.
  EXPECT_TRUE(by_goal.at("levels 1-10: first").met);
  EXPECT_FALSE(by_goal.at("levels 11-20: firs").met);
  EXPECT_EQ(by_goal.at("levels 11-20: firs").measured, "50 %");
  EXPECT_TRUE(by_goal.at("no block's first t").met);
  // Hold wins level 7 in every run: one level, but not half of any block.
  EXPECT_TRUE(by_goal.at("from level 6 on, h").met);
  EXPECT_EQ(by_goal.at("from level 6 on, h").measured,
            "hold wins 7 % in all, 20 % in its best block (6-10); half or more on levels 7");
  // Level 10's fight is three times as long as those beside it: a boss clearly harder. Level
  // 20 is neither harder nor longer.
  EXPECT_EQ(by_goal.at("every boss clearly").measured, "not levels 20");
  // The verdict: 95 % where the player is called stronger, 50 % where the enemy is.
  EXPECT_TRUE(by_goal.at("first try clearly ").met);
  EXPECT_EQ(by_goal.at("first try clearly ").measured,
            "enemy stronger 50 % of 40, yours stronger 95 % of 40");
  EXPECT_TRUE(by_goal.at("every run finishes").met);

  const std::string md = balance_markdown(levels, info);
  for (const char* part : {"## Targets", "## By block of ten levels", "## Boss levels",
                           "## Catching up", "## The start panel's verdict", "| 10 boss |"})
    EXPECT_NE(md.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace game::sim
