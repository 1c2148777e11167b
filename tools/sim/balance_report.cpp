#include "tools/sim/balance_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/platform/files.h"

namespace game::sim {

namespace {

std::string fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// A round top for an axis that holds `v`, a quarter of it a round step too.
double nice_top(double v) {
  if (v <= 0) return 1;
  const double p = std::pow(10.0, std::floor(std::log10(v)));
  for (double m : {1.0, 1.2, 1.6, 2.0, 2.4, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0})
    if (v <= m * p) return m * p;
  return 10 * p;
}

std::string joined(const std::vector<std::string>& parts, const char* between) {
  std::string out;
  for (const std::string& p : parts)
    out += (out.empty() ? "" : between) + p;
  return out;
}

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
  double max = fixed_max;
  if (max <= 0)
    for (const Series& s : series)
      for (double v : s.values)
        max = std::max(max, v);
  max = fixed_max > 0 ? fixed_max : nice_top(max);
  const int first = levels.empty() ? 1 : levels.front();
  const int last = levels.empty() ? 1 : std::max(levels.back(), first + 1);
  auto x_of = [&](int level) { return left + width * (level - first) / double(last - first); };
  auto y_of = [&](double v) { return top + height - height * std::clamp(v / max, 0.0, 1.0); };

  std::string out;
  out += "<text x=\"" + fixed(left, 0) + "\" y=\"" + fixed(top - 8, 0) + "\" class=\"title\">" +
         title + "</text>\n";
  for (int i = 0; i <= 4; ++i) {
    const double v = max * i / 4;
    const double y = y_of(v);
    out += "<line x1=\"" + fixed(left, 1) + "\" y1=\"" + fixed(y, 1) + "\" x2=\"" +
           fixed(left + width, 1) + "\" y2=\"" + fixed(y, 1) + "\" class=\"grid\"/>\n";
    out += "<text x=\"" + fixed(left - 6, 1) + "\" y=\"" + fixed(y + 4, 1) +
           "\" class=\"axis\" text-anchor=\"end\">" + fixed(v, v < 10 && max < 10 ? 1 : 0) + unit +
           "</text>\n";
  }
  for (int level = first; level <= last; ++level) {
    if (level != first && level % 10 != 0) continue;
    out += "<text x=\"" + fixed(x_of(level), 1) + "\" y=\"" + fixed(top + height + 16, 1) +
           "\" class=\"axis\" text-anchor=\"middle\">" + std::to_string(level) + "</text>\n";
  }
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
    for (size_t i = 0; i < s.values.size() && i < levels.size(); ++i) {
      if (std::isnan(s.values[i])) continue;
      points += fixed(x_of(levels[i]), 1) + "," + fixed(y_of(s.values[i]), 1) + " ";
    }
    out += "<polyline fill=\"none\" stroke=\"" + s.colour + "\" stroke-width=\"2\"" +
           (s.dashed ? " stroke-dasharray=\"6 4\"" : "") + " points=\"" + points + "\"/>\n";
  }
  out += "<rect x=\"" + fixed(left, 1) + "\" y=\"" + fixed(top, 1) + "\" width=\"" +
         fixed(width, 1) + "\" height=\"" + fixed(height, 1) + "\" class=\"frame\"/>\n";
  return out;
}

}  // namespace

std::vector<LevelBalance> summarize(const std::vector<std::vector<LevelRun>>& runs) {
  std::map<int, LevelBalance> by_level;
  std::map<int, int> won_fights;
  for (const auto& run : runs) {
    for (const LevelRun& l : run) {
      LevelBalance& b = by_level[l.level];
      b.level = l.level;
      ++b.runs;
      b.runs_won += l.won;
      b.fights += static_cast<int>(l.fights.size());
      if (!l.fights.empty() && l.fights.front().outcome == Outcome::Win) ++b.first_tries_won;
      b.mean_player_power += l.player_power;
      b.mean_player_defence += l.player_defence;
      b.mean_parts_owned += static_cast<float>(l.parts_owned);
      b.enemy_power = l.enemy_power;
      b.enemy_defence = l.enemy_defence;
      b.new_parts = l.new_parts;
      for (const FightResult& f : l.fights) {
        if (f.outcome != Outcome::Win) continue;
        ++won_fights[l.level];
        b.mean_fight_time += f.fight_time;
        b.mean_damage_taken += static_cast<float>(f.total_taken());
      }
    }
  }
  std::vector<LevelBalance> out;
  for (auto& [level, b] : by_level) {
    const float n = static_cast<float>(std::max(1, b.runs));
    const float w = static_cast<float>(won_fights[level]);
    b.mean_tries = static_cast<float>(b.fights) / n;
    b.mean_player_power /= n;
    b.mean_player_defence /= n;
    b.mean_parts_owned /= n;
    b.mean_fight_time = w > 0 ? b.mean_fight_time / w : std::nanf("");
    b.mean_damage_taken = w > 0 ? b.mean_damage_taken / w : std::nanf("");
    out.push_back(b);
  }
  return out;
}

std::vector<std::string> balance_findings(const std::vector<LevelBalance>& levels) {
  std::vector<std::string> out;
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelBalance& l = levels[i];
    const size_t before = out.size();
    if (l.win_rate() < 0.5f)
      out.push_back("level " + std::to_string(l.level) + ": won in " + std::to_string(l.runs_won) +
                    " of " + std::to_string(l.runs) + " runs");
    const LevelBalance* p = i > 0 ? &levels[i - 1] : nullptr;
    if (p && !std::isnan(l.mean_fight_time) && !std::isnan(p->mean_fight_time)) {
      if (l.mean_fight_time < 0.5f * p->mean_fight_time && p->mean_fight_time > 10)
        out.push_back("level " + std::to_string(l.level) + ": much easier than the level before (" +
                      fixed(l.mean_fight_time, 1) + " s after " + fixed(p->mean_fight_time, 1) +
                      " s)");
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

std::string balance_csv(const std::vector<LevelBalance>& levels) {
  std::string out =
      "level,runs,runs_won,win_rate,first_try_win_rate,mean_tries,mean_fight_time_s,"
      "mean_damage_taken,player_power,player_defence,enemy_power,enemy_defence,parts_owned,"
      "new_parts\n";
  auto num = [](float v, int d) { return std::isnan(v) ? std::string() : fixed(v, d); };
  for (const LevelBalance& l : levels)
    out += std::to_string(l.level) + "," + std::to_string(l.runs) + "," +
           std::to_string(l.runs_won) + "," + fixed(l.win_rate(), 2) + "," +
           fixed(l.first_try_rate(), 2) + "," + fixed(l.mean_tries, 2) + "," +
           num(l.mean_fight_time, 2) + "," + num(l.mean_damage_taken, 1) + "," +
           fixed(l.mean_player_power, 2) + "," + fixed(l.mean_player_defence, 1) + "," +
           fixed(l.enemy_power, 2) + "," + fixed(l.enemy_defence, 1) + "," +
           fixed(l.mean_parts_owned, 1) + "," + joined(l.new_parts, " ") + "\n";
  return out;
}

std::string balance_markdown(const std::vector<LevelBalance>& levels, const ReportInfo& info) {
  std::string out = "# Balance of the 120 levels\n\n";
  out +=
      "Made by `scripts/balance` (`gridfleet-sim --report docs/balance`): the progression "
      "player starts a new game with the default ship, fights the levels in order with the `" +
      info.policy +
      "` policy, rebuilds its ship from all it owns after every fight and "
      "tries a lost level " +
      std::to_string(info.retries) + " more times; " + std::to_string(info.seeds) +
      " runs with different seeds, fights cut off after " + fixed(info.time_limit, 0) +
      " s. Fight time and damage taken are the means of the won fights. Power and defence "
      "are the ships' measures as the level select shows them.\n\n";
  out += "![Curves by level](balance.svg)\n\n";
  const std::vector<std::string> findings = balance_findings(levels);
  out += "## Levels to look at\n\n";
  if (findings.empty()) out += "None: every level is won in most runs, with no jumps.\n";
  for (const std::string& f : findings)
    out += "- " + f + "\n";
  int won = 0, runs = 0;
  for (const LevelBalance& l : levels) {
    won += l.runs_won;
    runs += l.runs;
  }
  out += "\n" + std::to_string(won) + " of " + std::to_string(runs) +
         " level runs won; the report took " + fixed(info.seconds, 0) + " s to make.\n";
  if (!info.levels_won.empty()) {
    // A fight's only chances are the asteroid and the prize rolls: runs differ mostly in
    // what the player caught, and so in the ship it fights with.
    out += "Levels won by each run: ";
    for (size_t i = 0; i < info.levels_won.size(); ++i)
      out += (i ? ", " : "") + std::string("seed ") + std::to_string(info.first_seed + i) + " " +
             std::to_string(info.levels_won[i]);
    out +=
        ". The runs differ only in the asteroid and the prize rolls, so in what the "
        "player catches and the ship it builds; a run that catches little falls behind "
        "and stays behind.\n";
  }
  out += "\n";
  out += "## By level\n\n";
  out +=
      "| level | won | first try | tries | fight time (s) | damage taken | player power | "
      "player defence | enemy power | enemy defence | parts owned | new enemy parts |\n";
  out += "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|:---|\n";
  auto num = [](float v, int d) { return std::isnan(v) ? std::string("–") : fixed(v, d); };
  for (const LevelBalance& l : levels)
    out += "| " + std::to_string(l.level) + " | " + std::to_string(l.runs_won) + "/" +
           std::to_string(l.runs) + " | " + fixed(100 * l.first_try_rate(), 0) + " % | " +
           fixed(l.mean_tries, 1) + " | " + num(l.mean_fight_time, 1) + " | " +
           num(l.mean_damage_taken, 1) + " | " + fixed(l.mean_player_power, 1) + " | " +
           fixed(l.mean_player_defence, 0) + " | " + fixed(l.enemy_power, 1) + " | " +
           fixed(l.enemy_defence, 0) + " | " + fixed(l.mean_parts_owned, 1) + " | " +
           joined(l.new_parts, " ") + " |\n";
  return out;
}

std::string balance_svg(const std::vector<LevelBalance>& levels) {
  std::vector<int> level_numbers;
  Series won{"runs won", {}, "#2e9d4a"}, first{"first try", {}, "#8fcf9f", true};
  Series time{"fight time", {}, "#2f6fb5"}, taken{"damage taken", {}, "#c2452d"};
  Series pp{"player", {}, "#2f6fb5"}, ep{"enemy", {}, "#c2452d"};
  Series pd{"player", {}, "#2f6fb5", true}, ed{"enemy", {}, "#c2452d", true};
  for (const LevelBalance& l : levels) {
    level_numbers.push_back(l.level);
    won.values.push_back(100.0 * l.win_rate());
    first.values.push_back(100.0 * l.first_try_rate());
    time.values.push_back(l.mean_fight_time);
    taken.values.push_back(l.mean_damage_taken);
    pp.values.push_back(l.mean_player_power);
    ep.values.push_back(l.enemy_power);
    pd.values.push_back(l.mean_player_defence);
    ed.values.push_back(l.enemy_defence);
  }
  const double step = 240;
  std::string out =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"" +
      fixed(step * 5 + 40, 0) + "\" viewBox=\"0 0 1000 " + fixed(step * 5 + 40, 0) +
      "\">\n<style>text{font-family:'DejaVu Sans',sans-serif;fill:#222}"
      ".title{font-size:15px;font-weight:bold}.axis{font-size:11px}"
      ".grid{stroke:#ddd;stroke-width:1}.frame{fill:none;stroke:#888;stroke-width:1}</style>\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
  out += panel("Win rate by level", " %", {won, first}, level_numbers, 50, 100);
  out += panel("Fight time of won fights (s)", "", {time}, level_numbers, 50 + step);
  out += panel("Damage taken in won fights", "", {taken}, level_numbers, 50 + 2 * step);
  out += panel("Ship power", "", {pp, ep}, level_numbers, 50 + 3 * step);
  out += panel("Ship defence", "", {pd, ed}, level_numbers, 50 + 4 * step);
  out += "</svg>\n";
  return out;
}

bool write_balance_report(const std::filesystem::path& dir, const std::vector<LevelBalance>& levels,
                          const ReportInfo& info, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const auto& [name, text] :
       {std::pair<const char*, std::string>{"balance.md", balance_markdown(levels, info)},
        {"balance.csv", balance_csv(levels)},
        {"balance.svg", balance_svg(levels)}}) {
    const engine::FileStatus status = engine::Files::write((dir / name).string(), text);
    if (!status) {
      if (error) *error = status.error;
      return false;
    }
  }
  return true;
}

}  // namespace game::sim
