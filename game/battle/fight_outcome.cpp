/*
 * Carries a fight from open to its win or loss through latches split between this object and the
 * GlobalVariables flags. A win goes through enemy_falls and then declare_win; keep_win makes up
 * the second step when the fight is left early. A loss goes through player_falls, whose latch
 * revive opens again. A repeated call to one of these steps returns false and changes nothing.
 */
#include "game/battle/fight_outcome.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "game/battle/level_outcome_rules.h"
#include "game/rules/global_variables.h"

namespace game {

using G = GlobalVariables;

void FightOutcome::open(int level) {
  opened_ = true;
  level_ = level;
  win_declared_ = false;
  win_kept_ = false;
  G::enemy_destroyed = false;
  G::player_destroyed = false;
  G::level_ended = false;
  G::level_temp_storage.clear();
  // Per-fight flags: a fight left during a revive countdown, or after a prize was caught,
  // must not freeze or mark the next one.
  G::game_paused = false;
  G::user_collected_new_part = false;
}

bool FightOutcome::may_win() const {
  return opened_ && !G::level_ended;
}

bool FightOutcome::enemy_falls() {
  if (G::enemy_destroyed) return false;
  G::enemy_destroyed = true;
  return true;
}

bool FightOutcome::declare_win() {
  if (G::level_ended) return false;
  G::level_ended = true;
  win_declared_ = true;
  // Worked out from the storage's size before the insert below: with 10 parts stored and 2 caught,
  // the new ones land at indices 10 and 11.
  for (int at : new_storage_locations(static_cast<int>(G::storage.size()),
                                      static_cast<int>(G::level_temp_storage.size())))
    G::user_new_parts_storage_location.push_back(at);
  G::storage.insert(G::storage.end(), G::level_temp_storage.begin(), G::level_temp_storage.end());
  G::level_temp_storage.clear();
  if (G::user_collected_new_part) G::user_has_new_part = true;
  G::user_collected_new_part = false;
  G::level += 1;
  if (G::level > G::level_max) G::level_max = G::level;
  return true;
}

bool FightOutcome::may_lose() const {
  // A fight already won only waits for its prizes: nothing can lose it any more.
  return opened_ && !G::level_ended && !G::enemy_destroyed;
}

bool FightOutcome::player_falls() {
  if (G::player_destroyed) return false;
  G::user_collected_new_part = false;
  G::player_destroyed = true;
  G::level_temp_storage.clear();
  return true;
}

bool FightOutcome::fighting() const {
  return opened_ && !G::enemy_destroyed && !G::player_destroyed && !G::level_ended;
}

bool FightOutcome::keep_win() {
  if (!opened_ || !G::enemy_destroyed || win_kept_) return false;
  if (!win_declared_) declare_win();
  // declare_win refuses a level that has already ended, so a fight that ended without a declared
  // win keeps nothing.
  if (!win_declared_) return false;
  win_kept_ = true;
  return true;
}

bool FightOutcome::stars_due() {
  // Shares win_kept_ with keep_win: whichever comes first takes the stars, and the other then gets
  // false.
  return !std::exchange(win_kept_, true);
}

int FightOutcome::record_stars(int child_count, int total_ship_parts, bool revive_used) {
  const int stars = stars_for_win(child_count, total_ship_parts, revive_used);
  // declare_win has already raised G::level, so one less is the level just won.
  const int index = record_level_stars(G::levels_stars, G::level - 1, stars, G::level_last);
  engine::Log::info(std::to_string(index));
  engine::Log::info(std::to_string(G::levels_stars.size()));
  return stars;
}

void FightOutcome::revive() {
  G::game_paused = true;
  G::player_destroyed = false;
  G::level_ended = false;
}

}  // namespace game
