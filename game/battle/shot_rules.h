#pragma once

#include <string>
#include <string_view>

namespace game {

// How guns repeat their shots, without any scene.

// The relaunch period of a gun: 8 / speed seconds, the period of every gun of the part table
// (shot_period). A speed of 0 (or less) never relaunches: the period is infinite.
float fire_range(float fire_speed);

// Whether a shot whose timer has reached `timer` is due again: strictly more than the period,
// so 2 s at 0.5 s frames relaunches on the fifth frame (2.5), not the fourth (2.0).
inline bool relaunch_due(float timer, float range) {
  return timer > range;
}

// Only shots named by assembly move and repeat.
bool is_ship_shot(std::string_view fire_name);

// When a flashing beam first shows: the side's extra delay plus the object's own.
float first_flash_delay(std::string_view object_name, float player_extra, float enemy_extra,
                        float delay_before_start);

}  // namespace game
