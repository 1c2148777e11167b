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
// level tried again a few times. A player still losing goes back to earlier levels it has
// won, as a person would, to catch prizes there (where the guns it lacks drop), and then
// tries again; a level never won
// after that is passed over so the run still covers every level; it brings nothing.
struct ProgressionSetup {
  uint64_t seed = 1;
  Policy policy = Policy::Dodge;
  int retries = 3;  // further tries of a lost level
  float time_limit = 120;
  int first_level = 1;
  int last_level = 120;
  // Rounds of catching up on a level lost after its tries: each round replays
  // replays_per_round levels won before, each time the one whose enemy's guns are worth most
  // to the ship (their prizes' chances and what they would add, weighed by how often the
  // level was won; where none is, the last won first and older ones round by round), then
  // tries the level again catch_up_tries times. 0: a level lost after its tries is passed
  // over at once.
  int catch_up_rounds = 40;
  int replays_per_round = 3;
  int catch_up_tries = 2;
  // Policies that also fight every level once, with the ship the run has there and the
  // seed of its first try; what they catch is not kept. They show what skill is worth.
  std::vector<Policy> compare;
};

// A fight of another policy with the run's ship: only its outcome and time are kept.
struct PolicyFight {
  Policy policy = Policy::Hold;
  Outcome outcome = Outcome::TimeOut;
  float fight_time = 0;
  bool operator==(const PolicyFight&) const = default;
};

struct LevelRun {
  int level = 0;
  bool won = false;
  bool won_in_tries = false;        // won before any catching up
  std::vector<FightResult> fights;  // every try, the last one won when the level was won
  int replays = 0;                  // earlier levels replayed to catch up on this one
  std::vector<int> replayed;        // which, in order (not in runs_text)
  float player_power = 0, player_defence = 0;
  float enemy_power = 0, enemy_defence = 0;
  int enemy_parts = 0, enemy_width = 0;  // its parts, the base included, and columns spanned
  int parts_owned = 0;  // besides the base, on the ship and in storage, before the fight
  // The enemy's cell texts not met in the levels of this run before, in file order.
  std::vector<std::string> new_parts;
  std::vector<PolicyFight> others;  // one fight of each compared policy
  ShipGrid ship;                    // what it fought its first try with (not in runs_text)

  // The start panel's verdict for the ship the run had before its first try: the enemy's
  // power and defence together above the player's.
  bool enemy_stronger() const {
    return enemy_power + enemy_defence > player_power + player_defence;
  }
};

// Starts from a new game's state (the game state is reset first) and leaves the state of
// the last fight behind. `on_level` hears of every level as it is done.
std::vector<LevelRun> run_progression(const ProgressionSetup& setup,
                                      const std::function<void(const LevelRun&)>& on_level = {});

// What the balance report reads of a run, as lines of text, so that runs made by other
// processes can be gathered: a line per level ("level won won_in_tries tries replays power
// defence enemy_power enemy_defence enemy_parts enemy_width parts_owned new_parts others",
// the new parts joined by
// commas or "-", the other policies' fights as policy:outcome:seconds joined by commas or
// "-") followed by a line per try ("fight outcome seconds taken"). Damage by kind is kept
// only as its total, under "all".
std::string runs_text(const std::vector<LevelRun>& run);
// Absent when the text is not what runs_text writes.
std::optional<std::vector<LevelRun>> parse_runs_text(std::string_view text);

// The seed of one try: different for every run, level and try, the same on every machine.
uint64_t fight_seed(uint64_t run_seed, int level, int attempt);

}  // namespace game::sim
