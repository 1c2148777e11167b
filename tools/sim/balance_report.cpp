/*
 * Boils the fights of many simulated runs down to figures per level and per block of ten levels,
 * judges them against fixed goals, and writes the result as Markdown, CSV and SVG. summarize folds
 * the runs into one LevelBalance a level; blocks_of, boss_checks and ladder_targets work from
 * those, and the three text makers draw on all of them. Levels stay in ascending order from
 * summarize on, which the curves, the blocks and the comparison with the level before rely on. NaN
 * stands for a mean or rate without data and is shown as a dash, an empty cell or a gap, not as
 * zero.
 */
#include "tools/sim/balance_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/platform/files.h"
#include "game/rules/boss_levels.h"

namespace game::sim {

namespace {

// Rounds to the given number of decimals: 2.346 with 1 gives "2.3".
std::string fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// A round top for an axis that holds `v`, a quarter of it a round step too.
double nice_top(double v) {
  // Keeps log10 away from zero and gives an empty panel an axis from 0 to 1.
  if (v <= 0) return 1;
  // The power of ten at or below v. For 37 it is 10 and the first step that holds it is 4, so the
  // top is 40 with lines every 10; for 130 it is 100 and the top is 160 with lines every 40.
  const double p = std::pow(10.0, std::floor(std::log10(v)));
  for (double m : {1.0, 1.2, 1.6, 2.0, 2.4, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0})
    if (v <= m * p) return m * p;
  // Only reached when rounding in the logarithm leaves v a hair above the last step.
  return 10 * p;
}

// The separator goes between parts only, and an empty list gives an empty text.
std::string joined(const std::vector<std::string>& parts, const char* between) {
  std::string out;
  for (const std::string& p : parts)
    out += (out.empty() ? "" : between) + p;
  return out;
}

// One curve of a panel. The values stand in the same order as the level numbers handed to panel,
// one for each, and NaN marks a level without a value.
struct Series {
  std::string name;
  std::vector<double> values;
  std::string colour;
  bool dashed = false;
};

// One panel of curves against the level, at `top` px from the picture's top.
std::string panel(const std::string& title, const std::string& unit,
                  const std::vector<Series>& series, const std::vector<int>& levels, double top,
                  double fixed_max = 0) {
  const double left = 70, width = 880, height = 170;
  // A fixed top wins, otherwise the axis is fitted to the largest value of all series. NaN values
  // do no harm in the search: std::max keeps its first argument when the comparison with the
  // second is false.
  double max = fixed_max;
  if (max <= 0)
    for (const Series& s : series)
      for (double v : s.values)
        max = std::max(max, v);
  max = fixed_max > 0 ? fixed_max : nice_top(max);
  const int first = levels.empty() ? 1 : levels.front();
  // At least one above the first level, so that x_of does not divide by zero when there is a
  // single level.
  const int last = levels.empty() ? 1 : std::max(levels.back(), first + 1);
  auto x_of = [&](int level) { return left + width * (level - first) / double(last - first); };
  // SVG counts y downwards, so a value is taken off the bottom edge. With top 50 and max 100, a
  // value of 75 lies at 50 + 170 - 127.5 = 92.5. Values beyond the axis are held at its edge.
  auto y_of = [&](double v) { return top + height - height * std::clamp(v / max, 0.0, 1.0); };

  std::string out;
  out += "<text x=\"" + fixed(left, 0) + "\" y=\"" + fixed(top - 8, 0) + "\" class=\"title\">" +
         title + "</text>\n";
  // Five lines, from zero to the top in quarters, each with its number left of the axis.
  for (int i = 0; i <= 4; ++i) {
    const double v = max * i / 4;
    const double y = y_of(v);
    out += "<line x1=\"" + fixed(left, 1) + "\" y1=\"" + fixed(y, 1) + "\" x2=\"" +
           fixed(left + width, 1) + "\" y2=\"" + fixed(y, 1) + "\" class=\"grid\"/>\n";
    // One decimal only on a small axis: a top of 6 gives 1.5, 3.0 and 4.5, while a top of 40 needs
    // none.
    out += "<text x=\"" + fixed(left - 6, 1) + "\" y=\"" + fixed(y + 4, 1) +
           "\" class=\"axis\" text-anchor=\"end\">" + fixed(v, v < 10 && max < 10 ? 1 : 0) + unit +
           "</text>\n";
  }
  for (int level = first; level <= last; ++level) {
    // Numbers the first level and every tenth one; more would run into each other.
    if (level != first && level % 10 != 0) continue;
    out += "<text x=\"" + fixed(x_of(level), 1) + "\" y=\"" + fixed(top + height + 16, 1) +
           "\" class=\"axis\" text-anchor=\"middle\">" + std::to_string(level) + "</text>\n";
  }
  // The legend is set from the right edge leftwards, so the series are taken in reverse to read in
  // their own order. The width of a name is estimated at 7 px a letter: "enemy" takes 14 + 35 + 30
  // = 79 px, and its line starts at 950 - 79 = 871.
  double legend_x = left + width;
  for (auto s = series.rbegin(); s != series.rend(); ++s) {
    legend_x -= 14.0 + 7.0 * static_cast<double>(s->name.size()) + 30;
    out += "<line x1=\"" + fixed(legend_x, 1) + "\" y1=\"" + fixed(top - 12, 1) + "\" x2=\"" +
           fixed(legend_x + 22, 1) + "\" y2=\"" + fixed(top - 12, 1) + "\" stroke=\"" + s->colour +
           "\" stroke-width=\"2.5\"" + (s->dashed ? " stroke-dasharray=\"6 4\"" : "") + "/>\n";
    out += "<text x=\"" + fixed(legend_x + 27, 1) + "\" y=\"" + fixed(top - 8, 1) +
           "\" class=\"axis\">" + s->name + "</text>\n";
  }
  for (const Series& s : series) {
    std::string points;
    // Stops at the shorter of the two lists, so a series with fewer values than levels ends early.
    for (size_t i = 0; i < s.values.size() && i < levels.size(); ++i) {
      // A level without a value adds no point, and the line runs straight from the point before it
      // to the one after.
      if (std::isnan(s.values[i])) continue;
      points += fixed(x_of(levels[i]), 1) + "," + fixed(y_of(s.values[i]), 1) + " ";
    }
    out += "<polyline fill=\"none\" stroke=\"" + s.colour + "\" stroke-width=\"2\"" +
           (s.dashed ? " stroke-dasharray=\"6 4\"" : "") + " points=\"" + points + "\"/>\n";
  }
  // Drawn last, so the frame lies over the ends of the grid lines and curves.
  out += "<rect x=\"" + fixed(left, 1) + "\" y=\"" + fixed(top, 1) + "\" width=\"" +
         fixed(width, 1) + "\" height=\"" + fixed(height, 1) + "\" class=\"frame\"/>\n";
  return out;
}

}  // namespace

// Looks up with find, as operator[] would add entries and cannot be used in a const method. A
// policy without fights gives NaN, to keep "never tried" apart from "never won", which is 0.
float LevelBalance::policy_rate(const std::string& policy) const {
  const auto f = policy_fights.find(policy);
  if (f == policy_fights.end() || f->second == 0) return std::nanf("");
  const auto w = policy_wins.find(policy);
  return static_cast<float>(w == policy_wins.end() ? 0 : w->second) / static_cast<float>(f->second);
}

// Works in two passes: the first adds up over all runs, the second divides. Until the second pass
// the fields named mean hold plain sums.
std::vector<LevelBalance> summarize(const std::vector<std::vector<LevelRun>>& runs) {
  std::map<int, LevelBalance> by_level;
  // Fight time and damage are averaged over won fights, whose number differs from the number of
  // runs, so it is counted separately.
  std::map<int, int> won_fights;
  for (const auto& run : runs) {
    for (const LevelRun& l : run) {
      // The first run that reaches a level creates its entry; a level that no run reached has none
      // and is missing from the report.
      LevelBalance& b = by_level[l.level];
      b.level = l.level;
      ++b.runs;
      b.runs_won += l.won;
      b.runs_won_in_tries += l.won_in_tries;
      b.replays += l.replays;
      b.fights += static_cast<int>(l.fights.size());
      // Only the first fight on the level counts here. A run without a fight on it counts as not
      // won.
      const bool first_won = !l.fights.empty() && l.fights.front().outcome == Outcome::Win;
      b.first_tries_won += first_won;
      if (l.enemy_stronger()) {
        ++b.enemy_stronger_runs;
        b.enemy_stronger_first_wins += first_won;
      }
      for (const PolicyFight& f : l.others) {
        // Both maps are touched for each fight, so a policy that lost every time still has an
        // entry, with 0 wins.
        ++b.policy_fights[policy_name(f.policy)];
        b.policy_wins[policy_name(f.policy)] += f.outcome == Outcome::Win;
      }
      b.mean_player_power += l.player_power;
      b.mean_player_defence += l.player_defence;
      b.mean_parts_owned += static_cast<float>(l.parts_owned);
      // What describes the enemy is overwritten and not added up: the values of the last run seen
      // remain, which presumes that all runs met the same ship.
      b.enemy_power = l.enemy_power;
      b.enemy_defence = l.enemy_defence;
      b.enemy_parts = l.enemy_parts;
      b.enemy_width = l.enemy_width;
      b.new_parts = l.new_parts;
      for (const FightResult& f : l.fights) {
        // Lost fights are left out of time and damage, as they would mix the length of a defeat
        // into that of a victory.
        if (f.outcome != Outcome::Win) continue;
        ++won_fights[l.level];
        b.mean_fight_time += f.fight_time;
        b.mean_damage_taken += static_cast<float>(f.total_taken());
      }
    }
  }
  std::vector<LevelBalance> out;
  // The map is sorted by level, so the result comes out in ascending order whatever the order of
  // the runs.
  for (auto& [level, b] : by_level) {
    const float n = static_cast<float>(std::max(1, b.runs));
    const float w = static_cast<float>(won_fights[level]);
    // All fights of the progression player on the level divided by its runs: 8 runs with 12 fights
    // make 1.5 tries.
    b.mean_tries = static_cast<float>(b.fights) / n;
    b.mean_player_power /= n;
    b.mean_player_defence /= n;
    b.mean_parts_owned /= n;
    // A level never won has no fight time. Zero would make it look like the quickest of all.
    b.mean_fight_time = w > 0 ? b.mean_fight_time / w : std::nanf("");
    b.mean_damage_taken = w > 0 ? b.mean_damage_taken / w : std::nanf("");
    out.push_back(b);
  }
  return out;
}

// Level 10 still belongs to the first block and 11 opens the second: (10 - 1) / 10 is 0 and (11 -
// 1) / 10 is 1. The map holds pointers into `levels`, used only within this call.
std::vector<BlockBalance> blocks_of(const std::vector<LevelBalance>& levels) {
  std::map<int, std::vector<const LevelBalance*>> by_block;
  for (const LevelBalance& l : levels)
    by_block[(l.level - 1) / 10].push_back(&l);
  std::vector<BlockBalance> out;
  for (const auto& [block, members] : by_block) {
    BlockBalance b;
    // The full range of the block, such as 21 to 30 for block 2, even when only some of its levels
    // were played.
    b.first = block * 10 + 1;
    b.last = block * 10 + 10;
    int runs = 0, first = 0, in_tries = 0, replays = 0, timed = 0, max_runs = 0;
    double time = 0, taken = 0;
    std::map<std::string, int> fights, wins;
    // A block exists only because a level was put into it, so there is a front member.
    b.fewest_won_in_tries = members.front()->runs_won_in_tries;
    for (const LevelBalance* l : members) {
      runs += l->runs;
      max_runs = std::max(max_runs, l->runs);
      first += l->first_tries_won;
      in_tries += l->runs_won_in_tries;
      replays += l->replays;
      b.fewest_won_in_tries = std::min(b.fewest_won_in_tries, l->runs_won_in_tries);
      // summarize sets fight time and damage to NaN together, so one test covers both. A single
      // NaN added in would spoil the mean of the whole block.
      if (!std::isnan(l->mean_fight_time)) {
        time += l->mean_fight_time;
        taken += l->mean_damage_taken;
        ++timed;
      }
      for (const auto& [policy, n] : l->policy_fights)
        fights[policy] += n;
      for (const auto& [policy, n] : l->policy_wins)
        wins[policy] += n;
    }
    // Pooled over all level runs of the block: 8 runs of ten levels make 80 first tries, and 60
    // wins give 0.75.
    b.first_try_rate = runs ? static_cast<float>(first) / static_cast<float>(runs) : 0;
    b.in_tries_rate = runs ? static_cast<float>(in_tries) / static_cast<float>(runs) : 0;
    // The mean of the level means, so a level counts the same whether one run or all of them won
    // it.
    b.mean_fight_time = timed ? static_cast<float>(time / timed) : std::nanf("");
    b.mean_damage_taken = timed ? static_cast<float>(taken / timed) : std::nanf("");
    // Divided by the largest number of runs on a level, not by the sum over the levels: 12 replays
    // in a block played by 8 runs are 1.5 per run, not 12 of 80.
    b.replays_per_run = max_runs ? static_cast<float>(replays) / static_cast<float>(max_runs) : 0;
    for (const auto& [policy, n] : fights)
      b.policy_rates[policy] = n ? static_cast<float>(wins[policy]) / static_cast<float>(n) : 0;
    out.push_back(b);
  }
  return out;
}

// The number of levels is the number of entries in the run, so a run that stopped early can have
// won all of its levels without reaching the last one of the game.
RunSummary summarize_run(uint64_t seed, const std::vector<LevelRun>& run) {
  RunSummary r;
  r.seed = seed;
  r.levels = static_cast<int>(run.size());
  for (const LevelRun& l : run) {
    r.levels_won += l.won;
    r.won_in_tries += l.won_in_tries;
    r.replays += l.replays;
  }
  return r;
}

namespace {

// Takes a share from 0 to 1, so 0.75 is shown as "75 %". NaN becomes a dash.
std::string percent(double rate) {
  return std::isnan(rate) ? std::string("–") : fixed(100 * rate, 0) + " %";
}
std::string seconds(double s) {
  return std::isnan(s) ? std::string("–") : fixed(s, 1) + " s";
}

// Returns a pointer into `levels`, valid as long as that vector is unchanged, or null for a level
// that has no entry.
const LevelBalance* find_level(const std::vector<LevelBalance>& levels, int n) {
  for (const LevelBalance& l : levels)
    if (l.level == n) return &l;
  return nullptr;
}

// A boss's neighbours: the levels on either side of it (the two before the last level).
std::vector<const LevelBalance*> neighbours(const std::vector<LevelBalance>& levels, int n) {
  std::vector<const LevelBalance*> out;
  // The last level is the last one present in the data, not a fixed number: with levels 1 to 20
  // played, 20 is compared with 18 and 19, and 10 with 9 and 11.
  const bool last = find_level(levels, n + 1) == nullptr;
  for (int k : last ? std::vector<int>{n - 2, n - 1} : std::vector<int>{n - 1, n + 1})
    if (const LevelBalance* l = find_level(levels, k)) out.push_back(l);
  return out;
}

// What a boss is measured against. Rate, time and damage are means over the neighbours; parts and
// width are the larger of the neighbours' values. `boss` points into the levels given to
// boss_checks, which have to outlive it.
struct BossCheck {
  const LevelBalance* boss = nullptr;
  float neighbour_first_try = 0, neighbour_time = 0, neighbour_taken = 0;
  int neighbour_parts = 0, neighbour_width = 0;
  bool harder = false;
};

// Clearly harder: a first-try rate at least 10 points below its neighbours' mean, or no
// higher than theirs with fights at least 1.4 times as long.
std::vector<BossCheck> boss_checks(const std::vector<LevelBalance>& levels) {
  std::vector<BossCheck> out;
  for (const LevelBalance& l : levels) {
    if (!is_boss_level(l.level)) continue;
    BossCheck c;
    c.boss = &l;
    const std::vector<const LevelBalance*> around = neighbours(levels, l.level);
    // With nothing to compare there is no verdict, so the boss gets no entry at all.
    if (around.empty()) continue;
    int timed = 0;
    for (const LevelBalance* n : around) {
      // Each neighbour adds its share: rates of 0.8 and 0.7 add 0.4 and 0.35 and make 0.75.
      c.neighbour_first_try += n->first_try_rate() / static_cast<float>(around.size());
      c.neighbour_parts = std::max(c.neighbour_parts, n->enemy_parts);
      c.neighbour_width = std::max(c.neighbour_width, n->enemy_width);
      if (!std::isnan(n->mean_fight_time)) {
        c.neighbour_time += n->mean_fight_time;
        c.neighbour_taken += n->mean_damage_taken;
        ++timed;
      }
    }
    // Neighbours without a won fight are left out of the time and damage means; if none was won,
    // both are NaN.
    c.neighbour_time = timed ? c.neighbour_time / static_cast<float>(timed) : std::nanf("");
    c.neighbour_taken = timed ? c.neighbour_taken / static_cast<float>(timed) : std::nanf("");
    const float rate = l.first_try_rate();
    // With neighbours at 0.75 and 20 s, a boss at 0.65 is harder by its rate alone, and one at
    // 0.70 needs fights of 28 s or more. The 1e-4 absorbs float rounding at the limits. A NaN
    // neighbour time makes the time comparison false.
    c.harder = rate <= c.neighbour_first_try - 0.1f + 1e-4f ||
               (rate <= c.neighbour_first_try + 1e-4f && !std::isnan(l.mean_fight_time) &&
                l.mean_fight_time >= 1.4f * c.neighbour_time);
    out.push_back(c);
  }
  return out;
}

// First tries split by what the start panel says about the enemy. A side without any runs has the
// rate NaN.
struct VerdictRates {
  int enemy_runs = 0, enemy_wins = 0, player_runs = 0, player_wins = 0;
  float enemy_rate() const { return enemy_runs ? float(enemy_wins) / float(enemy_runs) : NAN; }
  float player_rate() const { return player_runs ? float(player_wins) / float(player_runs) : NAN; }
};
VerdictRates verdict_rates(const std::vector<LevelBalance>& levels) {
  VerdictRates v;
  for (const LevelBalance& l : levels) {
    v.enemy_runs += l.enemy_stronger_runs;
    v.enemy_wins += l.enemy_stronger_first_wins;
    // Only the enemy's side is counted in the summary, so the player's is the rest: of 8 runs with
    // 3 against a stronger enemy, 5 belong here. A run not flagged as enemy stronger lands on this
    // side.
    v.player_runs += l.runs - l.enemy_stronger_runs;
    v.player_wins += l.first_tries_won - l.enemy_stronger_first_wins;
  }
  return v;
}

// The levels the skill goals speak of: hold from level 6 on, dodge against track on the
// second half of the game, where the fights are hard.
constexpr int kHoldFrom = 6;
constexpr int kHardFrom = 61;

// Adds up fights and wins before dividing, so levels weigh by their number of fights. The level
// `from` itself is included.
float policy_rate_over(const std::vector<LevelBalance>& levels, const std::string& policy,
                       int from) {
  int fights = 0, wins = 0;
  for (const LevelBalance& l : levels) {
    if (l.level < from) continue;
    if (const auto f = l.policy_fights.find(policy); f != l.policy_fights.end())
      fights += f->second;
    if (const auto w = l.policy_wins.find(policy); w != l.policy_wins.end()) wins += w->second;
  }
  return fights ? static_cast<float>(wins) / static_cast<float>(fights) : std::nanf("");
}

// The counterpart for the progression player, whose first tries are counted per run and not in the
// policy maps.
float first_try_over(const std::vector<LevelBalance>& levels, int from) {
  int runs = 0, wins = 0;
  for (const LevelBalance& l : levels) {
    if (l.level < from) continue;
    runs += l.runs;
    wins += l.first_tries_won;
  }
  return runs ? static_cast<float>(wins) / static_cast<float>(runs) : std::nanf("");
}

// Cuts a long list short: 15 levels are shown as the first 12 and "and 3 more".
std::string level_list(const std::vector<int>& levels, size_t most = 12) {
  std::string out;
  for (size_t i = 0; i < levels.size() && i < most; ++i)
    out += (i ? ", " : "") + std::to_string(levels[i]);
  if (levels.size() > most) out += " and " + std::to_string(levels.size() - most) + " more";
  return out;
}

}  // namespace

// Each goal becomes a line of its wording, the measured value and whether it is met. The goals
// about hold and track appear only if that policy was compared, and the one about level 120 only
// if that level was played, so the number of lines varies. Without levels there are no goals.
std::vector<Target> ladder_targets(const std::vector<LevelBalance>& levels,
                                   const ReportInfo& info) {
  std::vector<Target> out;
  const std::vector<BlockBalance> blocks = blocks_of(levels);
  if (blocks.empty()) return out;
  const BlockBalance& first = blocks.front();
  const BlockBalance& last = blocks.back();
  auto range = [](const BlockBalance& b) {
    return std::to_string(b.first) + "-" + std::to_string(b.last);
  };

  // The limits are loosened by 1e-4, so that a rate of exactly 95 % is not failed by float
  // rounding.
  out.push_back({"levels " + range(first) + ": first try won at least 95 %",
                 percent(first.first_try_rate), first.first_try_rate >= 0.95f - 1e-4f});
  out.push_back({"levels " + range(last) + ": first try won 55 to 75 %",
                 percent(last.first_try_rate),
                 last.first_try_rate >= 0.55f - 1e-4f && last.first_try_rate <= 0.75f + 1e-4f});
  {
    // Starts at -1, so that the largest change is named even when every block is harder than the
    // one before; it is then shown as at most 0 points. Rates of 0.90, 0.75 and 0.80 give 5
    // points, for the third block. A single block has nothing to compare and meets the goal.
    float worst = -1;
    std::string where = "none";
    for (size_t i = 1; i < blocks.size(); ++i) {
      const float rise = blocks[i].first_try_rate - blocks[i - 1].first_try_rate;
      if (rise > worst) {
        worst = rise;
        where = range(blocks[i]) + " after " + range(blocks[i - 1]);
      }
    }
    out.push_back({"no block's first try more than 10 points easier than the block before",
                   "at most " + fixed(100 * std::max(0.0f, worst), 0) + " points (" + where + ")",
                   worst <= 0.10f + 1e-4f});
  }
  // A block without a won fight has a NaN time, and every comparison with NaN is false, so it does
  // not meet this goal or the next.
  out.push_back({"levels " + range(first) + ": mean fight time under 10 s",
                 seconds(first.mean_fight_time), first.mean_fight_time < 10});
  out.push_back({"levels " + range(last) + ": mean fight time 30 to 60 s",
                 seconds(last.mean_fight_time),
                 last.mean_fight_time >= 30 && last.mean_fight_time <= 60});
  {
    // Starts at 0, so only blocks shorter than the one before are named. Times of 20.0 s and then
    // 19.4 s are a drop of 0.6 s, which is shown but still meets the goal.
    float worst = 0;
    std::string where = "none shorter";
    for (size_t i = 1; i < blocks.size(); ++i) {
      const float drop = blocks[i - 1].mean_fight_time - blocks[i].mean_fight_time;
      if (drop > worst) {
        worst = drop;
        where = range(blocks[i]) + " " + fixed(drop, 1) + " s shorter than " + range(blocks[i - 1]);
      }
    }
    out.push_back(
        {"fight time rises block by block (none more than 1 s shorter than the one "
         "before)",
         where, worst <= 1.0f});
  }
  {
    // Looks for the lowest share of runs won within the tries. The shares are compared by cross
    // multiplication, free of rounding: 5 of 8 is below 7 of 10 because 5 * 10 = 50 is less than 7
    // * 8 = 56. On a tie the earlier level stays.
    const LevelBalance* hardest = nullptr;
    for (const LevelBalance& l : levels)
      if (!hardest || l.runs_won_in_tries * hardest->runs < hardest->runs_won_in_tries * l.runs)
        hardest = &l;
    const int runs = hardest ? hardest->runs : 0;
    // Three quarters of the runs, rounded up: 8 runs need (48 + 7) / 8 = 6, and 10 runs need 67 /
    // 8 = 8.
    const int needed = (runs * 6 + 7) / 8;
    out.push_back({"every level won within its tries by at least 6 of 8 runs",
                   hardest ? "fewest: " + std::to_string(hardest->runs_won_in_tries) + " of " +
                                 std::to_string(runs) + " (level " +
                                 std::to_string(hardest->level) + ")"
                           : "–",
                   hardest && hardest->runs_won_in_tries >= needed});
  }
  if (std::find(info.compared.begin(), info.compared.end(), "hold") != info.compared.end()) {
    // Over each block from level 6 on (the first from 6 to 10); single levels where hold
    // won half its fights or more are named too.
    std::vector<int> held;
    // A level where hold never fought has the rate NaN, fails the comparison and is not listed.
    for (const LevelBalance& l : levels)
      if (l.level >= kHoldFrom && l.policy_rate("hold") >= 0.5f) held.push_back(l.level);
    // "Worst" from the view of the goal: the block where hold does best. -1 means that no block
    // had a hold fight, and then the goal is not met.
    float worst = -1;
    std::string where;
    // Steps to the start of the next block: 6 goes to 11, then 21, 31 and so on. The first block
    // is therefore short, from 6 to 10.
    for (int lo = kHoldFrom; lo <= 120; lo = (lo - 1) / 10 * 10 + 11) {
      const int hi = (lo - 1) / 10 * 10 + 10;
      int fights = 0, wins = 0;
      for (const LevelBalance& l : levels) {
        if (l.level < lo || l.level > hi) continue;
        if (const auto f = l.policy_fights.find("hold"); f != l.policy_fights.end())
          fights += f->second;
        if (const auto w = l.policy_wins.find("hold"); w != l.policy_wins.end()) wins += w->second;
      }
      // A block in which hold did not fight has no rate and cannot be the best one.
      if (fights == 0) continue;
      const float rate = static_cast<float>(wins) / static_cast<float>(fights);
      if (rate > worst) {
        worst = rate;
        where = std::to_string(lo) + "-" + std::to_string(hi);
      }
    }
    // A block at exactly half fails, as the goal asks for under half; the 1e-4 keeps rounding from
    // slipping it through.
    out.push_back({"from level " + std::to_string(kHoldFrom) +
                       " on, hold loses most fights: under half won in every block",
                   "hold wins " + percent(policy_rate_over(levels, "hold", kHoldFrom)) +
                       " in all, " + (worst < 0 ? std::string("–") : percent(worst)) +
                       " in its best block (" + where + "); " +
                       (held.empty() ? "no level won in half its runs"
                                     : "half or more on levels " + level_list(held)),
                   worst >= 0 && worst < 0.5f - 1e-4f});
  }
  if (std::find(info.compared.begin(), info.compared.end(), "track") != info.compared.end()) {
    // The progression player's first try is set against track's one fight on the same levels, both
    // pooled: 60 % against 45 % just meets the goal. If either has no data its rate is NaN and the
    // goal is not met.
    const float dodge = first_try_over(levels, kHardFrom);
    const float track = policy_rate_over(levels, "track", kHardFrom);
    out.push_back({"levels " + std::to_string(kHardFrom) + "-120: " + info.policy +
                       " wins the first try at least 15 points more often than track",
                   info.policy + " " + percent(dodge) + ", track " + percent(track),
                   dodge >= track + 0.15f - 1e-4f});
  }
  {
    // The bosses not clearly harder, to be named in the measured column. With no boss checked at
    // all the goal counts as not met.
    std::vector<int> soft;
    int bosses = 0;
    for (const BossCheck& c : boss_checks(levels)) {
      ++bosses;
      if (!c.harder) soft.push_back(c.boss->level);
    }
    out.push_back({"every boss clearly harder than its neighbours",
                   soft.empty() ? std::to_string(bosses) + " of " + std::to_string(bosses)
                                : "not levels " + level_list(soft),
                   bosses > 0 && soft.empty()});
  }
  if (const LevelBalance* top = find_level(levels, 120)) {
    // The levels that contradict the goal, kept apart so that the measured text can say which of
    // the two halves fails. A level that merely equals 120 contradicts neither.
    std::vector<int> lower, longer;
    for (const LevelBalance& l : levels) {
      if (l.level == 120) continue;
      if (l.first_try_rate() < top->first_try_rate() - 1e-4f) lower.push_back(l.level);
      if (!std::isnan(l.mean_fight_time) && l.mean_fight_time > top->mean_fight_time)
        longer.push_back(l.level);
    }
    std::string measured =
        "first try " + percent(top->first_try_rate()) + ", fights " + seconds(top->mean_fight_time);
    if (!lower.empty()) measured += "; lower first try on " + level_list(lower);
    if (!longer.empty()) measured += "; longer fights on " + level_list(longer);
    out.push_back({"level 120 the hardest: the lowest first-try rate and the longest fights",
                   measured, lower.empty() && longer.empty()});
  }
  {
    // An empty run has won all of its zero levels, so it is excluded explicitly.
    int finished = 0;
    for (const RunSummary& r : info.runs)
      finished += r.levels_won == r.levels && r.levels > 0;
    out.push_back({"every run finishes all its levels, catching up where it must",
                   std::to_string(finished) + " of " + std::to_string(info.runs.size()) + " runs",
                   !info.runs.empty() && finished == static_cast<int>(info.runs.size())});
  }
  {
    const VerdictRates v = verdict_rates(levels);
    // Both sides need at least one run, otherwise there is nothing to compare. With the player's
    // side at 80 %, the enemy's may reach 65 % at most.
    out.push_back(
        {"first try clearly (15 points) less often won where the start panel says the "
         "enemy is stronger",
         "enemy stronger " + percent(v.enemy_rate()) + " of " + std::to_string(v.enemy_runs) +
             ", yours stronger " + percent(v.player_rate()) + " of " +
             std::to_string(v.player_runs),
         v.enemy_runs > 0 && v.player_runs > 0 &&
             v.enemy_rate() <= v.player_rate() - 0.15f + 1e-4f});
  }
  return out;
}

// Lists levels that stand out, either won by too few runs or with a sudden change in fight time
// against the entry before. A level can be named more than once.
std::vector<std::string> balance_findings(const std::vector<LevelBalance>& levels) {
  std::vector<std::string> out;
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelBalance& l = levels[i];
    // Remembers where the lines of this level begin, so that the note on new parts is added to
    // them alone.
    const size_t before = out.size();
    if (l.win_rate() < 0.5f)
      out.push_back("level " + std::to_string(l.level) + ": won in " + std::to_string(l.runs_won) +
                    " of " + std::to_string(l.runs) + " runs");
    const LevelBalance* p = i > 0 ? &levels[i - 1] : nullptr;
    // A boss is meant to differ from what surrounds it, so neither the step up to it nor the step
    // down after it is compared: for a boss at 20, levels 20 and 21 are passed over.
    const bool boss_edge = is_boss_level(l.level) || (p && is_boss_level(p->level));
    if (p && !boss_edge && !std::isnan(l.mean_fight_time) && !std::isnan(p->mean_fight_time)) {
      // The level before must take over 10 s, because halving a short fight means little: 24 s
      // down to 11 s is named, 8 s down to 3 s is not.
      if (l.mean_fight_time < 0.5f * p->mean_fight_time && p->mean_fight_time > 10)
        out.push_back("level " + std::to_string(l.level) + ": much easier than the level before (" +
                      fixed(l.mean_fight_time, 1) + " s after " + fixed(p->mean_fight_time, 1) +
                      " s)");
      // More than double and more than 10 s longer: 12 s to 25 s is named, 4 s to 9 s is not.
      if (l.mean_fight_time > 2 * p->mean_fight_time && l.mean_fight_time > p->mean_fight_time + 10)
        out.push_back("level " + std::to_string(l.level) + ": fight time jumps from " +
                      fixed(p->mean_fight_time, 1) + " s to " + fixed(l.mean_fight_time, 1) + " s");
    }
    // What the level brings often explains it.
    if (!l.new_parts.empty())
      for (size_t k = before; k < out.size(); ++k)
        out[k] += " (brings " + joined(l.new_parts, " ") + ")";
  }
  return out;
}

// One row a level, with the fields in the order of the header; a column added to one has to be
// added to the other at the same place. The track and hold columns are there even when those
// policies were not compared, so the layout does not change between reports.
std::string balance_csv(const std::vector<LevelBalance>& levels) {
  std::string out =
      "level,boss,runs,runs_won,runs_won_in_tries,win_rate,first_try_win_rate,track_win_rate,"
      "hold_win_rate,mean_tries,replays,mean_fight_time_s,mean_damage_taken,player_power,"
      "player_defence,enemy_power,enemy_defence,enemy_parts,enemy_width,enemy_stronger_runs,"
      "parts_owned,new_parts\n";
  // An empty cell, so that a program reading the table sees a missing value and not a word.
  auto num = [](float v, int d) { return std::isnan(v) ? std::string() : fixed(v, d); };
  for (const LevelBalance& l : levels)
    out += std::to_string(l.level) + "," + (is_boss_level(l.level) ? "1" : "0") + "," +
           std::to_string(l.runs) + "," + std::to_string(l.runs_won) + "," +
           std::to_string(l.runs_won_in_tries) + "," + fixed(l.win_rate(), 2) + "," +
           fixed(l.first_try_rate(), 2) + "," + num(l.policy_rate("track"), 2) + "," +
           num(l.policy_rate("hold"), 2) + "," + fixed(l.mean_tries, 2) + "," +
           std::to_string(l.replays) + "," + num(l.mean_fight_time, 2) + "," +
           num(l.mean_damage_taken, 1) + "," + fixed(l.mean_player_power, 2) + "," +
           fixed(l.mean_player_defence, 1) + "," + fixed(l.enemy_power, 2) + "," +
           fixed(l.enemy_defence, 1) + "," + std::to_string(l.enemy_parts) + "," +
           std::to_string(l.enemy_width) + "," + std::to_string(l.enemy_stronger_runs) + "," +
           fixed(l.mean_parts_owned, 1) + "," + joined(l.new_parts, " ") + "\n";
  return out;
}

// Builds the report section by section in reading order. The tables with a column for each
// compared policy loop over info.compared three times, for the heading, the alignment row and the
// cells; the loops have to agree, or the Markdown table breaks.
std::string balance_markdown(const std::vector<LevelBalance>& levels, const ReportInfo& info) {
  std::string out = "# Balance of the 120 levels\n\n";
  // The last seed is the first plus the count less one: 8 runs from seed 1 end at 8. With a count
  // of 0 the max keeps the difference from going negative before it is converted to unsigned.
  out +=
      "Made by `scripts/balance` (`gridfleet-sim --report docs/balance`): the progression "
      "player starts a new game with the default ship, fights the levels in order with the `" +
      info.policy +
      "` policy, rebuilds its ship from all it owns after every fight and tries a lost level " +
      std::to_string(info.retries) + " more times. Still losing, it catches up as a person " +
      "would: it replays " + std::to_string(info.replays_per_round) +
      " levels it has won for their prizes, each time the one whose enemy's guns are worth most to "
      "its ship (the chance of each gun's prize and what it would add, weighed by how often it "
      "has won that level; where no gun is, the last first and further back round by round), " +
      "and tries again " + std::to_string(info.catch_up_tries) + " times (at most " +
      std::to_string(info.catch_up_rounds) + " rounds). " + std::to_string(info.seeds) +
      " runs with different seeds (" + std::to_string(info.first_seed) + " to " +
      std::to_string(info.first_seed + static_cast<uint64_t>(std::max(0, info.seeds - 1))) +
      "), fights cut off after " + fixed(info.time_limit, 0) + " s. ";
  if (!info.compared.empty())
    out += "On every level " + joined(info.compared, " and ") +
           " also fight once with the ship the run has there and the seed of its first try, "
           "keeping nothing they catch: `hold` never touches the screen, `track` lines up under "
           "the enemy, `" +
           info.policy + "` also keeps out of the way of what is about to hit. ";
  out +=
      "Fight time and damage taken are the means of the won fights. Power and defence are "
      "the ships' measures as the level select shows them; every tenth level is a boss.\n\n";
  out += "![Curves by level](balance.svg)\n\n";

  // The third heading is left empty on purpose; that column only says met or not met.
  out += "## Targets\n\n| goal | measured | |\n|:---|:---|:---|\n";
  for (const Target& t : ladder_targets(levels, info))
    out += "| " + t.goal + " | " + t.measured + " | " + (t.met ? "met" : "**not met**") + " |\n";

  const std::vector<BlockBalance> blocks = blocks_of(levels);
  out += "\n## By block of ten levels\n\n";
  out += "The first try of the progression player (`" + info.policy + "`)";
  if (!info.compared.empty()) out += " beside the one fight of " + joined(info.compared, " and ");
  out +=
      " with the same ship; levels won within their tries (and by how few runs on the block's "
      "hardest level), and the catching up that the block asked for.\n\n";
  out += "| levels | " + info.policy + " first try |";
  for (const std::string& p : info.compared)
    out += " " + p + " |";
  out += " won in tries | fewest runs | fight time | damage taken | replays per run |\n";
  out += "|:---|---:|";
  for (size_t i = 0; i < info.compared.size(); ++i)
    out += "---:|";
  out += "---:|---:|---:|---:|---:|\n";
  // The number of runs in the report, shown as the second half of "fewest runs", such as 6/8.
  const int runs = info.runs.empty() ? 0 : static_cast<int>(info.runs.size());
  for (const BlockBalance& b : blocks) {
    out += "| " + std::to_string(b.first) + "-" + std::to_string(b.last) + " | " +
           percent(b.first_try_rate) + " |";
    for (const std::string& p : info.compared) {
      const auto r = b.policy_rates.find(p);
      // A policy that was compared but has no fight in this block gets a dash, so the row keeps
      // its number of cells.
      out += " " + (r == b.policy_rates.end() ? std::string("–") : percent(r->second)) + " |";
    }
    out += " " + percent(b.in_tries_rate) + " | " + std::to_string(b.fewest_won_in_tries) + "/" +
           std::to_string(runs) + " | " + seconds(b.mean_fight_time) + " | " +
           (std::isnan(b.mean_damage_taken) ? std::string("–") : fixed(b.mean_damage_taken, 0)) +
           " | " + fixed(b.replays_per_run, 1) + " |\n";
  }

  out += "\n## Boss levels\n\n";
  out +=
      "Every tenth level is a boss: a wider, denser ship, marked on its level button and its "
      "start panel. Its neighbours are the levels on either side (for level 120 the two before "
      "it). Clearly harder: a first try won at least 10 points less often than beside it, or "
      "no more often with fights at least 1.4 times as long.\n\n";
  out +=
      "| level | parts (neighbours) | width (neighbours) | enemy power + defence | first try "
      "(neighbours) | fight time (neighbours) | damage taken (neighbours) | |\n"
      "|---:|---:|---:|---:|---:|---:|---:|:---|\n";
  // Bosses without any neighbour in the data are missing here, as boss_checks gives no entry for
  // them.
  for (const BossCheck& c : boss_checks(levels)) {
    const LevelBalance& l = *c.boss;
    out += "| " + std::to_string(l.level) + " | " + std::to_string(l.enemy_parts) + " (" +
           std::to_string(c.neighbour_parts) + ") | " + std::to_string(l.enemy_width) + " (" +
           std::to_string(c.neighbour_width) + ") | " + fixed(l.enemy_power + l.enemy_defence, 0) +
           " | " + percent(l.first_try_rate()) + " (" + percent(c.neighbour_first_try) + ") | " +
           seconds(l.mean_fight_time) + " (" + seconds(c.neighbour_time) + ") | " +
           (std::isnan(l.mean_damage_taken) ? std::string("–") : fixed(l.mean_damage_taken, 0)) +
           " (" + (std::isnan(c.neighbour_taken) ? std::string("–") : fixed(c.neighbour_taken, 0)) +
           ") | " + (c.harder ? "harder" : "**not clearly harder**") + " |\n";
  }

  out += "\n## Catching up\n\n";
  out +=
      "The runs differ in the asteroid and the prize rolls and in the simulated finger, which "
      "is a person's (a little off, a moment late, now and then not looking out, drawn from "
      "the fight's seed): so in what they catch and the ships they build. A run that caught "
      "little falls behind, and catches up by replaying levels it has won.\n\n";
  out += "| seed | levels won | won within their tries | replays |\n|---:|---:|---:|---:|\n";
  // Summed while the rows are written, for the mean below the table, which is left out when there
  // are no runs.
  int replays = 0;
  for (const RunSummary& r : info.runs) {
    out += "| " + std::to_string(r.seed) + " | " + std::to_string(r.levels_won) + " of " +
           std::to_string(r.levels) + " | " + std::to_string(r.won_in_tries) + " | " +
           std::to_string(r.replays) + " |\n";
    replays += r.replays;
  }
  if (!info.runs.empty())
    out += "\n" + fixed(static_cast<double>(replays) / static_cast<double>(info.runs.size()), 1) +
           " replays per run.\n";

  const VerdictRates v = verdict_rates(levels);
  out += "\n## The start panel's verdict\n\n";
  out +=
      "Before every first try the start panel compares the enemy's power plus defence with "
      "the player's ship: where it says the enemy ship is stronger, the first try was won " +
      percent(v.enemy_rate()) + " of " + std::to_string(v.enemy_runs) +
      " times; where it says the player's is, " + percent(v.player_rate()) + " of " +
      std::to_string(v.player_runs) + " times.\n";

  // Runs on a second set of seeds are optional; without them the section is skipped.
  if (info.other) {
    const OtherSeeds& other = *info.other;
    // A copy in which only the runs are exchanged. ladder_targets takes the goal on finished runs
    // from there, and the policy and the compared policies have to stay as they are for the
    // remaining goals.
    ReportInfo checked = info;
    checked.runs = other.runs;
    const std::vector<BlockBalance> theirs = blocks_of(other.levels);
    out += "\n## On other seeds\n\n";
    out += "The same levels played by " + std::to_string(other.seeds) + " runs of seeds " +
           std::to_string(other.first_seed) + " to " +
           std::to_string(other.first_seed + static_cast<uint64_t>(std::max(0, other.seeds - 1))) +
           ", which the levels were not made against, beside the report's own.\n\n";
    out +=
        "| levels | first try (report) | first try (these seeds) | fight time (report) | fight "
        "time (these seeds) | replays per run (report) | replays per run (these seeds) |\n"
        "|:---|---:|---:|---:|---:|---:|---:|\n";
    for (size_t i = 0; i < theirs.size(); ++i) {
      // The two lists are matched by position, so both sets of runs should start with the same
      // block. Where the report has fewer blocks, its cells show a dash.
      const BlockBalance* mine = i < blocks.size() ? &blocks[i] : nullptr;
      out += "| " + std::to_string(theirs[i].first) + "-" + std::to_string(theirs[i].last) + " | " +
             (mine ? percent(mine->first_try_rate) : "–") + " | " +
             percent(theirs[i].first_try_rate) + " | " +
             (mine ? seconds(mine->mean_fight_time) : "–") + " | " +
             seconds(theirs[i].mean_fight_time) + " | " +
             (mine ? fixed(mine->replays_per_run, 1) : "–") + " | " +
             fixed(theirs[i].replays_per_run, 1) + " |\n";
    }
    out += "\n| goal | on these seeds | |\n|:---|:---|:---|\n";
    for (const Target& t : ladder_targets(other.levels, checked))
      out += "| " + t.goal + " | " + t.measured + " | " + (t.met ? "met" : "**not met**") + " |\n";
  }

  // The same findings can be had without the report, through balance_findings; here they become a
  // list, with a sentence in place of an empty one.
  const std::vector<std::string> findings = balance_findings(levels);
  out += "\n## Levels to look at\n\n";
  if (findings.empty()) out += "None: every level is won in most runs, with no jumps.\n";
  for (const std::string& f : findings)
    out += "- " + f + "\n";
  // Totals over all levels for the closing line: a "level run" is one run on one level, so 8 runs
  // of 120 levels make 960.
  int won = 0, all = 0, fights = 0;
  for (const LevelBalance& l : levels) {
    won += l.runs_won;
    all += l.runs;
    fights += l.fights;
  }
  out += "\n" + std::to_string(won) + " of " + std::to_string(all) + " level runs won in " +
         std::to_string(fights) + " tries; the report took " + fixed(info.seconds, 0) +
         " s to make.\n\n";

  out += "## By level\n\n";
  out += "| level | won | in tries | first try |";
  for (const std::string& p : info.compared)
    out += " " + p + " |";
  out +=
      " tries | replays | fight time (s) | damage taken | player power | player defence | "
      "enemy power | enemy defence | parts | enemy stronger | parts owned | new enemy parts |\n";
  out += "|---:|---:|---:|---:|";
  for (size_t i = 0; i < info.compared.size(); ++i)
    out += "---:|";
  out += "---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|:---|\n";
  // Shows a dash for a missing value, where the CSV leaves the cell empty.
  auto num = [](float x, int d) { return std::isnan(x) ? std::string("–") : fixed(x, d); };
  for (const LevelBalance& l : levels) {
    out += "| " + std::to_string(l.level) + (is_boss_level(l.level) ? " boss" : "") + " | " +
           std::to_string(l.runs_won) + "/" + std::to_string(l.runs) + " | " +
           std::to_string(l.runs_won_in_tries) + " | " + percent(l.first_try_rate()) + " |";
    for (const std::string& p : info.compared)
      out += " " + percent(l.policy_rate(p)) + " |";
    out += " " + fixed(l.mean_tries, 1) + " | " + std::to_string(l.replays) + " | " +
           num(l.mean_fight_time, 1) + " | " + num(l.mean_damage_taken, 1) + " | " +
           fixed(l.mean_player_power, 1) + " | " + fixed(l.mean_player_defence, 0) + " | " +
           fixed(l.enemy_power, 1) + " | " + fixed(l.enemy_defence, 0) + " | " +
           std::to_string(l.enemy_parts) + " | " + std::to_string(l.enemy_stronger_runs) + "/" +
           std::to_string(l.runs) + " | " + fixed(l.mean_parts_owned, 1) + " | " +
           joined(l.new_parts, " ") + " |\n";
  }
  return out;
}

// Stacks five panels over the same level axis in one picture. The curves are gathered level by
// level first, then each panel is given the series it shows.
std::string balance_svg(const std::vector<LevelBalance>& levels, const ReportInfo& info) {
  std::vector<int> level_numbers;
  Series first{info.policy + " first try", {}, "#2e9d4a"};
  Series track{"track", {}, "#e0a020", true}, hold{"hold", {}, "#888888", true};
  Series time{"fight time", {}, "#2f6fb5"}, taken{"damage taken", {}, "#c2452d"};
  // Blue is the player and red the enemy in both ship panels; the defence curves are dashed to set
  // them apart from power.
  Series pp{"player", {}, "#2f6fb5"}, ep{"enemy", {}, "#c2452d"};
  Series pd{"player", {}, "#2f6fb5", true}, ed{"enemy", {}, "#c2452d", true};
  for (const LevelBalance& l : levels) {
    level_numbers.push_back(l.level);
    first.values.push_back(100.0 * l.first_try_rate());
    // A policy that did not fight on this level gives NaN, which stays NaN when multiplied and
    // becomes a gap in the curve.
    track.values.push_back(100.0 * l.policy_rate("track"));
    hold.values.push_back(100.0 * l.policy_rate("hold"));
    time.values.push_back(l.mean_fight_time);
    taken.values.push_back(l.mean_damage_taken);
    pp.values.push_back(l.mean_player_power);
    ep.values.push_back(l.enemy_power);
    pd.values.push_back(l.mean_player_defence);
    ed.values.push_back(l.enemy_defence);
  }
  // Distance between the tops of two panels. A panel is 170 px high, which leaves 70 px for the
  // level numbers below it and the title of the next. The last starts at 50 + 4 * 240 = 1010 and
  // ends at 1180, inside the height of 5 * 240 + 40 = 1240.
  const double step = 240;
  std::string out =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"" +
      fixed(step * 5 + 40, 0) + "\" viewBox=\"0 0 1000 " + fixed(step * 5 + 40, 0) +
      "\">\n<style>text{font-family:'DejaVu Sans',sans-serif;fill:#222}"
      ".title{font-size:15px;font-weight:bold}.axis{font-size:11px}"
      ".grid{stroke:#ddd;stroke-width:1}.frame{fill:none;stroke:#888;stroke-width:1}</style>\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
  // Series are copied into the list, so this has to come after the loop that fills them. Of the
  // compared policies only track and hold have a curve; any other name is passed over.
  std::vector<Series> rates = {first};
  for (const std::string& p : info.compared)
    if (p == "track" || p == "hold") rates.push_back(p == "track" ? track : hold);
  // Fixed at 100, so that the rates of different reports can be compared by eye; the panels below
  // fit their axes to their own values.
  out += panel("Fights won by level", " %", rates, level_numbers, 50, 100);
  out += panel("Fight time of won fights (s)", "", {time}, level_numbers, 50 + step);
  out += panel("Damage taken in won fights", "", {taken}, level_numbers, 50 + 2 * step);
  out += panel("Ship power", "", {pp, ep}, level_numbers, 50 + 3 * step);
  out += panel("Ship defence", "", {pd, ed}, level_numbers, 50 + 4 * step);
  out += "</svg>\n";
  return out;
}

// Answers false at the first file that cannot be written and leaves the ones before it in place.
// `error` may be null when the caller does not want the reason.
bool write_balance_report(const std::filesystem::path& dir, const std::vector<LevelBalance>& levels,
                          const ReportInfo& info, std::string* error) {
  // A failure to make the folder is not reported here; it comes out as the error of the first
  // write.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The whole list is built before the loop starts, so all three texts exist before the first file
  // is touched.
  for (const auto& [name, text] :
       {std::pair<const char*, std::string>{"balance.md", balance_markdown(levels, info)},
        {"balance.csv", balance_csv(levels)},
        {"balance.svg", balance_svg(levels, info)}}) {
    const engine::FileStatus status = engine::Files::write((dir / name).string(), text);
    if (!status) {
      if (error) *error = status.error;
      return false;
    }
  }
  return true;
}

}  // namespace game::sim
