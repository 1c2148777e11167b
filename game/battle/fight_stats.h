#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/battle/contact_rules.h"

namespace game {

class globalFunctions;

// What happened in one fight, counted as it happens.
struct FightStatistics {
  float fight_time = 0;           // seconds of play: not the pause, the revive countdown or the end
  int damage_dealt = 0;           // defence points the enemy's parts and shields lost to the player
  int damage_taken = 0;           // and the player's to the enemy
  int enemy_parts_destroyed = 0;  // its base included
  int own_parts_lost = 0;         // the player's base included
  int prizes_caught = 0;
  int shots_fired = 0;  // the player's shots and beam flashes
  int shots_hit = 0;    // those that struck the enemy ship, the asteroid or a beam

  // Whole percent of the shots fired that hit, 0 before the first shot.
  int hit_rate() const;
  bool operator==(const FightStatistics&) const = default;
};

// The damage a hit did: the points the cell had left, at most the shot's damage.
int damage_done(int fire_demage, int cell_after);

// Counts one contact of a hit component, as resolved: the damage, the parts destroyed, and
// for the player's shots whether they hit. `target_name` is the other object's name;
// `enemy_down` and `player_down` whether either ship had already gone.
void count_contact(FightStatistics& s, const ContactShot& shot, const ContactResult& r,
                   std::string_view target_name, bool enemy_down, bool player_down);

// The statistics as the win and fail panels show them: name and value, in the panels' order.
struct StatisticsRow {
  std::string name, value;
};
inline constexpr int kStatisticsRows = 8;
std::vector<StatisticsRow> statistics_rows(const FightStatistics& s);

// Keeps a fight's statistics (on the battle controller's object) and shows them on the win
// and fail panels. The battle components report to it through of().
class FightStats : public engine::ComponentOf<FightStats> {
 public:
  FightStatistics stats;
  // The values shown on the win and fail panels, in the order of statistics_rows().
  std::vector<engine::Ref<engine::Text>> win_values, fail_values;

  void update() override;
  void visit_refs(engine::RefVisitor& v) override {
    for (auto* values : {&win_values, &fail_values})
      for (auto& value : *values)
        v(value);
  }

  // The statistics of the fight the controller runs; null outside a fight.
  static FightStats* of(const globalFunctions* gf);
  // Whether the fight is being fought: neither ship down, no revive countdown.
  static bool fighting();

  void shot_fired(std::string_view fire_name);
  void prize_caught() { ++stats.prizes_caught; }
  void contact(const ContactShot& shot, const ContactResult& r, std::string_view target_name);

 private:
  void show();
};

}  // namespace game
