/*
 * Tallies a fight and writes the figures on the win and fail panels. Shots arrive through
 * shot_fired and contacts through contact, which passes the current end flags on to count_contact,
 * while update adds up the time. Once a panel is visible, update calls show, which takes the texts
 * from statistics_rows and places them by position.
 */
#include "game/battle/fight_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "game/battle/global_functions.h"
#include "game/rules/global_variables.h"
#include "game/rules/object_names.h"

namespace game {

int FightStatistics::hit_rate() const {
  if (shots_fired <= 0) return 0;
  // Hits are capped at the shots fired, since contacts still count after the end, when shots no
  // longer do. The rate is rounded: 2 of 3 gives 67.
  return static_cast<int>(
      std::lround(100.0 * std::min(shots_hit, shots_fired) / static_cast<double>(shots_fired)));
}

int damage_done(int fire_demage, int cell_after) {
  // Adding the damage back gives the cell's value before the hit, so only what was really there
  // counts: 30 damage that leaves -10 found 20 and counts 20. The inner max keeps clamp's bounds
  // in order should the damage be negative.
  return std::clamp(cell_after + fire_demage, 0, std::max(0, fire_demage));
}

// enemy_down and player_down must tell the state before this contact takes effect; set too early,
// they would leave the destroyed base uncounted.
void count_contact(FightStatistics& s, const ContactShot& shot, const ContactResult& r,
                   std::string_view target_name, bool enemy_down, bool player_down) {
  if (shot.fire_name == kPlayerFire && (r.spent || r.outcome == ContactOutcome::CutBeam))
    ++s.shots_hit;
  switch (r.grid) {
    case StatusGridKind::EnemyPart:
    case StatusGridKind::EnemyActiveDefence:
      s.damage_dealt += damage_done(shot.fire_demage, r.value);
      break;
    case StatusGridKind::PlayerPart:
    case StatusGridKind::PlayerActiveDefence:
      s.damage_taken += damage_done(shot.fire_demage, r.value);
      break;
    case StatusGridKind::None:
      break;
  }
  switch (r.outcome) {
    case ContactOutcome::DestroyPart:
    case ContactOutcome::DestroyPartWithPrize:
      if (parse_part_object_name(target_name).ship == kShipPlayer) {
        ++s.own_parts_lost;
      } else {
        ++s.enemy_parts_destroyed;
      }
      break;
    case ContactOutcome::Win:
      // A base goes once, however many shots reach it in its last step.
      if (!enemy_down) ++s.enemy_parts_destroyed;
      break;
    case ContactOutcome::Loss:
      // A base reached after the enemy fell is not a loss, so it is not counted either.
      if (!player_down && !enemy_down) ++s.own_parts_lost;
      break;
    case ContactOutcome::CutBeam:
    case ContactOutcome::Nothing:
      break;
  }
}

std::vector<StatisticsRow> statistics_rows(const FightStatistics& s) {
  char time[32];
  // Fractions of a second are dropped, and minutes run on past the hour: 125.9 seconds read 2:05,
  // 3700 read 61:40.
  const int whole = static_cast<int>(s.fight_time);
  std::snprintf(time, sizeof time, "%d:%02d", whole / 60, whole % 60);
  using std::to_string;
  // The order here is the order of the value texts on both panels, as show matches them by index.
  return {{"Fight time", time},
          {"Enemy parts destroyed", to_string(s.enemy_parts_destroyed)},
          {"Damage dealt", to_string(s.damage_dealt)},
          {"Own parts lost", to_string(s.own_parts_lost)},
          {"Damage taken", to_string(s.damage_taken)},
          {"Prizes caught", to_string(s.prizes_caught)},
          {"Shots fired", to_string(s.shots_fired)},
          {"Hit rate", to_string(s.hit_rate()) + "%"}};
}

FightStats* FightStats::of(const globalFunctions* gf) {
  return gf ? gf->object()->get_component<FightStats>() : nullptr;
}

bool FightStats::fighting() {
  using G = GlobalVariables;
  // game_paused is also set by a revive, so its wait adds no fight time.
  return !G::enemy_destroyed && !G::player_destroyed && !G::level_ended && !G::game_paused;
}

void FightStats::update() {
  if (fighting()) stats.fight_time += engine::Time::delta();
  // Written out only while a panel shows them: a fight's frame makes no texts.
  for (const auto* values : {&win_values, &fail_values})
    if (!values->empty())
      if (const engine::Text* t = values->front().get(); t && t->object()->active_in_hierarchy()) {
        show();
        return;
      }
}

void FightStats::shot_fired(std::string_view fire_name) {
  // Guns go on after the end, while the prizes fall: those shots are not the fight's.
  if (fire_name == kPlayerFire && fighting()) ++stats.shots_fired;
}

void FightStats::contact(const ContactShot& shot, const ContactResult& r,
                         std::string_view target_name) {
  count_contact(stats, shot, r, target_name, GlobalVariables::enemy_destroyed,
                GlobalVariables::player_destroyed);
}

void FightStats::show() {
  const std::vector<StatisticsRow> rows = statistics_rows(stats);
  for (auto* values : {&win_values, &fail_values})
    for (size_t i = 0; i < values->size() && i < rows.size(); ++i)
      if (engine::Text* t = (*values)[i].get(); t && t->text != rows[i].value)
        t->text = rows[i].value;
}

}  // namespace game
