#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/sim/fight_sim.h"

namespace game::sim {

// A simulated player going through the campaign: a new game with the default ship, the
// levels in order, after every fight a ship rebuilt from all it owns (build_ship), a lost
// level tried again a few times. A level never won is passed over so the run still covers
// every level; it brings nothing.
struct ProgressionSetup {
  uint64_t seed = 1;
  Policy policy = Policy::Dodge;
  int retries = 3;  // further tries of a lost level
  float time_limit = 120;
  int first_level = 1;
  int last_level = 120;
};

struct LevelRun {
  int level = 0;
  bool won = false;
  std::vector<FightResult> fights;  // every try, the last one won when the level was won
  float player_power = 0, player_defence = 0;
  float enemy_power = 0, enemy_defence = 0;
  int parts_owned = 0;  // besides the base, on the ship and in storage, before the fight
  // The enemy's cell texts not met in the levels of this run before, in file order.
  std::vector<std::string> new_parts;
};

// Starts from a new game's state (the game state is reset first) and leaves the state of
// the last fight behind. `on_level` hears of every level as it is done.
std::vector<LevelRun> run_progression(const ProgressionSetup& setup,
                                      const std::function<void(const LevelRun&)>& on_level = {});

// What the balance report reads of a run, as lines of text, so that runs made by other
// processes can be gathered: a line per level ("level won tries power defence enemy_power
// enemy_defence parts_owned new_parts", the new parts joined by commas or "-") followed by a line
// per try ("fight outcome seconds taken"). Damage by kind is kept only as its total, under "all".
std::string runs_text(const std::vector<LevelRun>& run);
// Absent when the text is not what runs_text writes.
std::optional<std::vector<LevelRun>> parse_runs_text(std::string_view text);

// The seed of one try: different for every run, level and try, the same on every machine.
uint64_t fight_seed(uint64_t run_seed, int level, int attempt);

}  // namespace game::sim
