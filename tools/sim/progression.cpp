#include "tools/sim/progression.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "game/rules/global_variables.h"
#include "game/rules/ship_grid.h"
#include "tools/sim/ship_builder.h"

namespace game::sim {

namespace {

using G = GlobalVariables;

std::vector<std::string> enemy_codes() {
  std::vector<std::string> out;
  for (int y = 0; y < G::EnemyShipParts.rows(); ++y)
    for (int x = 0; x < G::EnemyShipParts.cols(); ++x)
      if (const auto& c = G::EnemyShipParts(y, x); c && *c != kEmptyCell) out.push_back(*c);
  return out;
}

// Columns from the leftmost part to the rightmost of the level's enemy ship.
int enemy_width() {
  int lo = G::EnemyShipParts.cols(), hi = -1;
  for (int y = 0; y < G::EnemyShipParts.rows(); ++y)
    for (int x = 0; x < G::EnemyShipParts.cols(); ++x)
      if (const auto& c = G::EnemyShipParts(y, x); c && *c != kEmptyCell) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
  return hi < lo ? 0 : hi - lo + 1;
}

// How far back catching up goes when no won level has a gun worth catching: the levels won
// last.
constexpr int kCatchUpReach = 15;
// The guns a ship is built with first: build_ship's gun cells.
constexpr size_t kGunCells = 14;

bool is_gun(const std::string& code) {
  return !code.empty() && (code[0] == 'A' || code[0] == 'B');
}

// What replaying a level is worth to the player's guns: for each gun of its enemy, the
// chance that it drops as a prize times what it would add to the guns the ship is built with
// (the strongest of those owned by what of their fire reaches the enemy; it replaces the
// weakest of them, or fills an empty cell).
float gun_gain(const std::vector<std::string>& enemy, const std::vector<std::string>& owned) {
  std::vector<float> guns;
  for (const std::string& c : owned)
    if (is_gun(c)) guns.push_back(reaching_power(c));
  std::sort(guns.begin(), guns.end(), std::greater<>());
  const float weakest = guns.size() < kGunCells ? 0.0f : guns[kGunCells - 1];
  float gain = 0;
  for (const std::string& c : enemy) {
    if (!is_gun(c)) continue;
    const float more = reaching_power(c) - weakest;
    if (more <= 0) continue;
    const std::string rarity = G::getPriseRarity(c.substr(0, 1), parse_level_digit(c));
    if (const auto chance = G::prise_rarity_percent.find(rarity);
        chance != G::prise_rarity_percent.end())
      gain += more * chance->second / 99.0f;
  }
  return gain;
}

}  // namespace

std::string runs_text(const std::vector<LevelRun>& run) {
  std::string out;
  char line[256];
  for (const LevelRun& l : run) {
    std::string fresh, others;
    for (const std::string& p : l.new_parts)
      fresh += (fresh.empty() ? "" : ",") + p;
    for (const PolicyFight& f : l.others) {
      std::snprintf(line, sizeof line, "%s%s:%d:%.9g", others.empty() ? "" : ",",
                    policy_name(f.policy), static_cast<int>(f.outcome),
                    static_cast<double>(f.fight_time));
      others += line;
    }
    std::snprintf(line, sizeof line, "level %d %d %d %zu %d %.9g %.9g %.9g %.9g %d %d %d ", l.level,
                  l.won ? 1 : 0, l.won_in_tries ? 1 : 0, l.fights.size(), l.replays,
                  static_cast<double>(l.player_power), static_cast<double>(l.player_defence),
                  static_cast<double>(l.enemy_power), static_cast<double>(l.enemy_defence),
                  l.enemy_parts, l.enemy_width, l.parts_owned);
    out += line + (fresh.empty() ? std::string("-") : fresh) + " " +
           (others.empty() ? std::string("-") : others) + "\n";
    for (const FightResult& f : l.fights) {
      std::snprintf(line, sizeof line, "fight %d %.9g %d\n", static_cast<int>(f.outcome),
                    static_cast<double>(f.fight_time), f.total_taken());
      out += line;
    }
  }
  return out;
}

namespace {

// The pieces of a comma-joined list, none for "-".
std::vector<std::string> split_list(const std::string& word) {
  std::vector<std::string> out;
  for (size_t at = 0; word != "-" && at <= word.size();) {
    const size_t comma = std::min(word.find(',', at), word.size());
    out.push_back(word.substr(at, comma - at));
    at = comma + 1;
  }
  return out;
}

std::optional<Outcome> outcome_of(int value) {
  if (value < 0 || value > 2) return std::nullopt;
  return static_cast<Outcome>(value);
}

// "dodge:0:12.5": a policy's fight.
std::optional<PolicyFight> parse_policy_fight(const std::string& text) {
  const size_t a = text.find(':');
  const size_t b = a == std::string::npos ? a : text.find(':', a + 1);
  if (b == std::string::npos) return std::nullopt;
  const std::optional<Policy> policy = policy_from_name(text.substr(0, a));
  char* end = nullptr;
  const std::string outcome_text = text.substr(a + 1, b - a - 1);
  const long outcome = std::strtol(outcome_text.c_str(), &end, 10);
  if (!policy || outcome_text.empty() || *end != '\0') return std::nullopt;
  const std::string time_text = text.substr(b + 1);
  const float time = std::strtof(time_text.c_str(), &end);
  if (time_text.empty() || *end != '\0') return std::nullopt;
  const std::optional<Outcome> o = outcome_of(static_cast<int>(outcome));
  if (!o) return std::nullopt;
  return PolicyFight{*policy, *o, time};
}

}  // namespace

std::optional<std::vector<LevelRun>> parse_runs_text(std::string_view text) {
  std::vector<LevelRun> run;
  std::istringstream in{std::string(text)};
  std::string word;
  size_t fights_left = 0;
  while (in >> word) {
    if (word == "level") {
      if (fights_left != 0) return std::nullopt;
      LevelRun l;
      int won = 0, in_tries = 0;
      std::string others;
      if (!(in >> l.level >> won >> in_tries >> fights_left >> l.replays >> l.player_power >>
            l.player_defence >> l.enemy_power >> l.enemy_defence >> l.enemy_parts >>
            l.enemy_width >> l.parts_owned >> word >> others))
        return std::nullopt;
      l.new_parts = split_list(word);
      for (const std::string& f : split_list(others)) {
        const std::optional<PolicyFight> fight = parse_policy_fight(f);
        if (!fight) return std::nullopt;
        l.others.push_back(*fight);
      }
      l.won = won != 0;
      l.won_in_tries = in_tries != 0;
      run.push_back(std::move(l));
    } else if (word == "fight") {
      if (run.empty() || fights_left == 0) return std::nullopt;
      int outcome = 0, taken = 0;
      FightResult f;
      if (!(in >> outcome >> f.fight_time >> taken)) return std::nullopt;
      const std::optional<Outcome> o = outcome_of(outcome);
      if (!o) return std::nullopt;
      f.outcome = *o;
      if (taken) f.damage_taken["all"] = taken;
      run.back().fights.push_back(std::move(f));
      --fights_left;
    } else {
      return std::nullopt;
    }
  }
  if (fights_left != 0) return std::nullopt;
  return run;
}

uint64_t fight_seed(uint64_t run_seed, int level, int attempt) {
  // SplitMix64 over the three numbers: neighbouring runs and levels get unrelated seeds.
  uint64_t z = run_seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(level) * 1000003ull +
               static_cast<uint64_t>(attempt) * 7919ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

namespace {

// What a fight may change of the player's progress, kept aside while a compared policy
// fights: what it catches or wins is not the run's.
struct Progress {
  std::vector<std::string> storage = G::storage;
  std::vector<int> stars = G::levels_stars;
  int level_max = G::level_max;
  bool has_new = G::user_has_new_part, collected_new = G::user_collected_new_part;
  std::vector<int> new_locations = G::user_new_parts_storage_location;
  ShipGrid ship = G::PlayerShipParts;

  void restore() const {
    G::storage = storage;
    G::levels_stars = stars;
    G::level_max = level_max;
    G::user_has_new_part = has_new;
    G::user_collected_new_part = collected_new;
    G::user_new_parts_storage_location = new_locations;
    G::PlayerShipParts = ship;
  }
};

}  // namespace

std::vector<LevelRun> run_progression(const ProgressionSetup& setup,
                                      const std::function<void(const LevelRun&)>& on_level) {
  G::restore_initial_state();
  std::vector<LevelRun> runs;
  std::set<std::string> met;
  std::vector<int> won_levels;  // in the order first won
  int replay_count = 0;         // over the whole run: each replay has a seed of its own
  std::map<int, std::vector<std::string>> enemy_of;  // each level's enemy, as first met
  std::map<int, std::pair<int, int>> record;         // each level's wins and fights so far

  // Before each fight the player rebuilds the ship from everything it owns, for the enemy
  // it is about to meet.
  auto rebuild = [](const std::vector<std::string>& enemy) {
    std::vector<std::string> owned = ship_parts(G::PlayerShipParts);
    owned.insert(owned.end(), G::storage.begin(), G::storage.end());
    BuiltShip built = build_ship(owned, enemy);
    G::PlayerShipParts = built.ship;
    G::storage = built.storage;
    G::user_new_parts_storage_location.clear();
    return owned.size();
  };
  auto fight = [&](int level, Policy policy, uint64_t seed) {
    FightSetup f;
    f.level = level;
    f.ship = G::PlayerShipParts;
    f.policy = policy;
    f.seed = seed;
    f.time_limit = setup.time_limit;
    return run_fight(f);
  };

  for (int level = setup.first_level; level <= setup.last_level; ++level) {
    LevelRun run;
    run.level = level;
    const bool enemy_read = G::Update_EnemyShipParts(level);
    const std::vector<std::string> enemy = enemy_read ? enemy_codes() : std::vector<std::string>{};
    run.parts_owned = static_cast<int>(rebuild(enemy));
    run.ship = G::PlayerShipParts;
    const std::vector<std::string> codes = ship_codes(G::PlayerShipParts);
    run.player_power = G::Get_ship_power(codes);
    run.player_defence = G::Get_ship_defence(codes);
    if (enemy_read) {
      for (const std::string& c : enemy)
        if (c[0] != 'O' && met.insert(c).second) run.new_parts.push_back(c);
      run.enemy_power = G::Get_ship_power(enemy);
      run.enemy_defence = G::Get_ship_defence(enemy);
      run.enemy_parts = static_cast<int>(enemy.size());
      run.enemy_width = enemy_width();
      enemy_of[level] = enemy;
    }

    for (Policy other : setup.compare) {
      const Progress kept;
      if (std::optional<FightResult> r = fight(level, other, fight_seed(setup.seed, level, 0)))
        run.others.push_back({other, r->outcome, r->fight_time});
      kept.restore();
    }

    int attempt = 0;
    auto try_level = [&](int tries) {
      for (int t = 0; t < tries && !run.won; ++t) {
        std::optional<FightResult> result =
            fight(level, setup.policy, fight_seed(setup.seed, level, attempt++));
        if (!result) return false;
        record[level].first += result->outcome == Outcome::Win ? 1 : 0;
        ++record[level].second;
        run.won = result->outcome == Outcome::Win;
        run.fights.push_back(std::move(*result));
      }
      return true;
    };
    bool readable = try_level(1 + setup.retries);
    run.won_in_tries = run.won;
    // Catching up: levels won before, replayed for their prizes. A person goes back to where
    // the guns they lack drop: the won level whose enemy's guns are worth most to the ship,
    // by the chance of their prizes, weighed by how often that level has been won. Where no
    // gun is worth catching, the most recent levels first and further back round by round
    // (the older, the surer the win).
    auto worth_replaying = [&](int fallback) {
      std::vector<std::string> owned = ship_parts(G::PlayerShipParts);
      owned.insert(owned.end(), G::storage.begin(), G::storage.end());
      int pick = fallback;
      float best = 0;
      for (auto it = won_levels.rbegin(); it != won_levels.rend(); ++it) {
        const auto [wins, fights] = record[*it];
        const float odds = static_cast<float>(wins + 1) / static_cast<float>(fights + 2);
        const float worth = gun_gain(enemy_of[*it], owned) * odds;
        if (worth > best) {
          best = worth;
          pick = *it;
        }
      }
      return pick;
    };
    for (int round = 0; readable && !run.won && round < setup.catch_up_rounds; ++round) {
      const int reach = std::min<int>(static_cast<int>(won_levels.size()), kCatchUpReach);
      if (reach == 0) break;
      for (int k = 0; k < setup.replays_per_round; ++k) {
        const int back = (round * setup.replays_per_round + k) % reach;
        const int replayed =
            worth_replaying(won_levels[won_levels.size() - 1 - static_cast<size_t>(back)]);
        rebuild(enemy_of[replayed]);
        if (std::optional<FightResult> r = fight(
                replayed, setup.policy, fight_seed(setup.seed, replayed, 1000 + replay_count++))) {
          record[replayed].first += r->outcome == Outcome::Win ? 1 : 0;
          ++record[replayed].second;
        }
        ++run.replays;
        run.replayed.push_back(replayed);
      }
      rebuild(enemy);
      readable = try_level(setup.catch_up_tries);
    }
    if (run.won) won_levels.push_back(level);
    runs.push_back(run);
    if (on_level) on_level(runs.back());
  }
  return runs;
}

}  // namespace game::sim
