#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/sim/progression.h"

namespace game::sim {

// One level over every run of the progression player.
struct LevelBalance {
  int level = 0;
  int runs = 0;
  int runs_won = 0;  // runs that won the level within their tries
  int fights = 0;    // every try of every run
  int first_tries_won = 0;
  float mean_tries = 0;         // tries per run
  float mean_fight_time = 0;    // of the won fights, seconds
  float mean_damage_taken = 0;  // of the won fights
  float mean_player_power = 0, mean_player_defence = 0;
  float enemy_power = 0, enemy_defence = 0;
  float mean_parts_owned = 0;
  std::vector<std::string> new_parts;  // the enemy's parts first met on this level

  float win_rate() const { return runs ? static_cast<float>(runs_won) / runs : 0; }
  float first_try_rate() const { return runs ? static_cast<float>(first_tries_won) / runs : 0; }
};

// `runs`: one progression per seed, each a list of levels.
std::vector<LevelBalance> summarize(const std::vector<std::vector<LevelRun>>& runs);

// What an author should look at: a level won in fewer than half of the runs, one whose
// fight is much shorter than the level before's (under half), and jumps in fight time
// (over twice the level before's and at least 10 s more). One line each.
std::vector<std::string> balance_findings(const std::vector<LevelBalance>& levels);

struct ReportInfo {
  int seeds = 0;
  std::string policy;
  int retries = 0;
  float time_limit = 0;
  double seconds = 0;  // how long the report took to make
  uint64_t first_seed = 1;
  std::vector<int> levels_won;  // per run, in seed order from first_seed
};

std::string balance_markdown(const std::vector<LevelBalance>& levels, const ReportInfo& info);
std::string balance_csv(const std::vector<LevelBalance>& levels);
// Curves by level: win rate, fight time, damage taken, power and defence of both ships.
std::string balance_svg(const std::vector<LevelBalance>& levels);

// balance.md, balance.csv and balance.svg into `dir`; false (with the reason) when one
// cannot be written.
bool write_balance_report(const std::filesystem::path& dir, const std::vector<LevelBalance>& levels,
                          const ReportInfo& info, std::string* error = nullptr);

}  // namespace game::sim
