#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/grid.h"

namespace game::sim {

// How the simulated player steers: not at all, keeping out of the way of what is about to
// hit while lining up under the enemy, or only lining up under the enemy.
enum class Policy { Hold, Dodge, Track };

std::optional<Policy> policy_from_name(std::string_view name);
const char* policy_name(Policy policy);

enum class Outcome { Win, Loss, TimeOut };
const char* outcome_name(Outcome outcome);

struct FightSetup {
  int level = 1;
  ShipGrid ship;  // the player's 5 x 5 grid
  Policy policy = Policy::Dodge;
  uint64_t seed = 1;
  float time_limit = 120;  // seconds of fight time before it counts as a time-out
};

// Damage by part kind (part code: "A2", "O0"; a shield's points as "E0 shield").
using DamageByKind = std::map<std::string, int>;

struct FightResult {
  Outcome outcome = Outcome::TimeOut;
  float fight_time = 0;  // seconds until the enemy or the player was destroyed, or the limit
  DamageByKind damage_dealt;
  DamageByKind damage_taken;
  std::vector<std::string> parts_lost;       // the player's, cell codes, in the order lost
  std::vector<std::string> parts_destroyed;  // the enemy's
  std::vector<std::string> prizes;           // caught; they join storage only with a win
                                             // (a loss, never continued here, loses them)
  int stars = 0;                             // of a win
  long frames = 0;                           // frames run, the wait for prizes included

  int total_dealt() const;
  int total_taken() const;
  bool operator==(const FightResult&) const = default;
};

// Runs one fight of the real "Play" scene headless, in a runtime of its own, on the game
// state as it stands (storage, stars and the like are changed as the fight changes them);
// only the level, the player's ship and the random numbers are set from `setup`. After a
// win the fight goes on until the falling prizes are caught or gone. Absent when the
// level cannot be read (the reason is in `error`).
std::optional<FightResult> run_fight(const FightSetup& setup, std::string* error = nullptr);

// The lines a person reads: outcome and time, then damage, losses and prizes.
std::string describe(const FightSetup& setup, const FightResult& result);

}  // namespace game::sim
