/*
 * Works out the timing of guns and beams and tells ship shots by their exact names.
 */
#include "game/battle/shot_rules.h"

#include "game/rules/object_names.h"
#include "game/rules/part_definitions.h"

namespace game {

float fire_range(float fire_speed) {
  return shot_period(fire_speed);
}

bool is_ship_shot(std::string_view fire_name) {
  return fire_name == kPlayerFire || fire_name == kEnemyFire;
}

float first_flash_delay(std::string_view object_name, float player_extra, float enemy_extra,
                        float delay_before_start) {
  // A name without the player's word counts as the enemy's: with an enemy extra of 2 and a delay
  // of 0.5, it waits 2.5.
  const bool player = object_name.find(kShipPlayer) != std::string_view::npos;
  return (player ? player_extra : enemy_extra) + delay_before_start;
}

}  // namespace game
