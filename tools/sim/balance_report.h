#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/sim/progression.h"

namespace game::sim {

// One level over every run of the progression player.
struct LevelBalance {
  int level = 0;
  int runs = 0;
  int runs_won = 0;           // runs that won the level, catching up included
  int runs_won_in_tries = 0;  // runs that won it within their tries, before catching up
  int fights = 0;             // every try of every run
  int first_tries_won = 0;
  int replays = 0;              // earlier levels replayed to catch up on this one, all runs
  float mean_tries = 0;         // tries per run
  float mean_fight_time = 0;    // of the won fights, seconds
  float mean_damage_taken = 0;  // of the won fights
  float mean_player_power = 0, mean_player_defence = 0;
  float enemy_power = 0, enemy_defence = 0;
  int enemy_parts = 0, enemy_width = 0;
  float mean_parts_owned = 0;
  std::vector<std::string> new_parts;  // the enemy's parts first met on this level
  // The start panel's verdict before the first try: runs it called the enemy stronger, and
  // how many of those won the first try.
  int enemy_stronger_runs = 0, enemy_stronger_first_wins = 0;
  // Fights and wins of the compared policies (by name), with the runs' ships.
  std::map<std::string, int> policy_fights, policy_wins;

  float win_rate() const { return runs ? static_cast<float>(runs_won) / runs : 0; }
  float in_tries_rate() const { return runs ? static_cast<float>(runs_won_in_tries) / runs : 0; }
  float first_try_rate() const { return runs ? static_cast<float>(first_tries_won) / runs : 0; }
  // NaN when the policy was not compared.
  float policy_rate(const std::string& policy) const;
};

// `runs`: one progression per seed, each a list of levels.
std::vector<LevelBalance> summarize(const std::vector<std::vector<LevelRun>>& runs);

// Levels first to last (ten of them), summed up.
struct BlockBalance {
  int first = 0, last = 0;
  float first_try_rate = 0;   // of every run's first try at these levels
  float in_tries_rate = 0;    // levels won within their tries
  float mean_fight_time = 0;  // the mean of the levels' means
  float mean_damage_taken = 0;
  float replays_per_run = 0;
  int fewest_won_in_tries = 0;  // runs, on the hardest level of the block
  std::map<std::string, float> policy_rates;
};
std::vector<BlockBalance> blocks_of(const std::vector<LevelBalance>& levels);

// A goal the levels are made to meet, with what was measured.
struct Target {
  std::string goal;
  std::string measured;
  bool met = false;
};

struct RunSummary {
  uint64_t seed = 0;
  int levels = 0;
  int levels_won = 0;  // catching up included
  int won_in_tries = 0;
  int replays = 0;
};
RunSummary summarize_run(uint64_t seed, const std::vector<LevelRun>& run);

// Runs of other seeds, on which the levels are checked: they were not made against them.
struct OtherSeeds {
  uint64_t first_seed = 0;
  int seeds = 0;
  std::vector<LevelBalance> levels;
  std::vector<RunSummary> runs;
};

struct ReportInfo {
  int seeds = 0;
  std::string policy;
  std::vector<std::string> compared;  // the other policies, in the order they are shown
  int retries = 0;
  int catch_up_rounds = 0, replays_per_round = 0, catch_up_tries = 0;
  float time_limit = 0;
  double seconds = 0;  // how long the report took to make
  uint64_t first_seed = 1;
  std::vector<RunSummary> runs;  // in seed order from first_seed
  std::optional<OtherSeeds> other;
};

// The ladder's goals, checked against the report's figures.
std::vector<Target> ladder_targets(const std::vector<LevelBalance>& levels, const ReportInfo& info);

// What an author should look at: a level won in fewer than half of the runs, one whose
// fight is much shorter than the level before's (under half), and jumps in fight time
// (over twice the level before's and at least 10 s more). Boss levels and the level after
// one are expected to stand out and are not named for it. One line each.
std::vector<std::string> balance_findings(const std::vector<LevelBalance>& levels);

std::string balance_markdown(const std::vector<LevelBalance>& levels, const ReportInfo& info);
std::string balance_csv(const std::vector<LevelBalance>& levels);
// Curves by level: win rates, fight time, damage taken, power and defence of both ships.
std::string balance_svg(const std::vector<LevelBalance>& levels, const ReportInfo& info);

// balance.md, balance.csv and balance.svg into `dir`; false (with the reason) when one
// cannot be written.
bool write_balance_report(const std::filesystem::path& dir, const std::vector<LevelBalance>& levels,
                          const ReportInfo& info, std::string* error = nullptr);

}  // namespace game::sim
