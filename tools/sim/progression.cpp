#include "tools/sim/progression.h"

#include <algorithm>
#include <cstdio>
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

}  // namespace

std::string runs_text(const std::vector<LevelRun>& run) {
  std::string out;
  char line[256];
  for (const LevelRun& l : run) {
    std::string fresh;
    for (const std::string& p : l.new_parts)
      fresh += (fresh.empty() ? "" : ",") + p;
    std::snprintf(line, sizeof line, "level %d %d %zu %.9g %.9g %.9g %.9g %d ", l.level,
                  l.won ? 1 : 0, l.fights.size(), static_cast<double>(l.player_power),
                  static_cast<double>(l.player_defence), static_cast<double>(l.enemy_power),
                  static_cast<double>(l.enemy_defence), l.parts_owned);
    out += line + (fresh.empty() ? std::string("-") : fresh) + "\n";
    for (const FightResult& f : l.fights) {
      std::snprintf(line, sizeof line, "fight %d %.9g %d\n", static_cast<int>(f.outcome),
                    static_cast<double>(f.fight_time), f.total_taken());
      out += line;
    }
  }
  return out;
}

std::optional<std::vector<LevelRun>> parse_runs_text(std::string_view text) {
  std::vector<LevelRun> run;
  std::istringstream in{std::string(text)};
  std::string word;
  size_t fights_left = 0;
  while (in >> word) {
    if (word == "level") {
      if (fights_left != 0) return std::nullopt;
      LevelRun l;
      int won = 0;
      if (!(in >> l.level >> won >> fights_left >> l.player_power >> l.player_defence >>
            l.enemy_power >> l.enemy_defence >> l.parts_owned >> word))
        return std::nullopt;
      for (size_t at = 0; word != "-" && at <= word.size();) {
        const size_t comma = std::min(word.find(',', at), word.size());
        l.new_parts.push_back(word.substr(at, comma - at));
        at = comma + 1;
      }
      l.won = won != 0;
      run.push_back(std::move(l));
    } else if (word == "fight") {
      if (run.empty() || fights_left == 0) return std::nullopt;
      int outcome = 0, taken = 0;
      FightResult f;
      if (!(in >> outcome >> f.fight_time >> taken) || outcome < 0 || outcome > 2)
        return std::nullopt;
      f.outcome = static_cast<Outcome>(outcome);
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

std::vector<LevelRun> run_progression(const ProgressionSetup& setup,
                                      const std::function<void(const LevelRun&)>& on_level) {
  G::restore_initial_state();
  std::vector<LevelRun> runs;
  std::set<std::string> met;
  for (int level = setup.first_level; level <= setup.last_level; ++level) {
    LevelRun run;
    run.level = level;
    // Between fights the player rebuilds the ship from everything it owns.
    std::vector<std::string> owned = ship_parts(G::PlayerShipParts);
    owned.insert(owned.end(), G::storage.begin(), G::storage.end());
    BuiltShip built = build_ship(owned);
    G::PlayerShipParts = built.ship;
    G::storage = built.storage;
    G::user_new_parts_storage_location.clear();
    run.parts_owned = static_cast<int>(owned.size());
    const std::vector<std::string> codes = ship_codes(built.ship);
    run.player_power = G::Get_ship_power(codes);
    run.player_defence = G::Get_ship_defence(codes);
    if (G::Update_EnemyShipParts(level)) {
      const std::vector<std::string> enemy = enemy_codes();
      for (const std::string& c : enemy)
        if (c[0] != 'O' && met.insert(c).second) run.new_parts.push_back(c);
      run.enemy_power = G::Get_ship_power(enemy);
      run.enemy_defence = G::Get_ship_defence(enemy);
    }

    for (int attempt = 0; attempt <= setup.retries && !run.won; ++attempt) {
      FightSetup fight;
      fight.level = level;
      fight.ship = G::PlayerShipParts;
      fight.policy = setup.policy;
      fight.seed = fight_seed(setup.seed, level, attempt);
      fight.time_limit = setup.time_limit;
      std::optional<FightResult> result = run_fight(fight);
      if (!result) break;
      run.won = result->outcome == Outcome::Win;
      run.fights.push_back(std::move(*result));
    }
    runs.push_back(run);
    if (on_level) on_level(runs.back());
  }
  return runs;
}

}  // namespace game::sim
