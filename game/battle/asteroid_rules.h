#pragma once

#include "engine/core/math.h"

namespace game {

// The asteroid loses `damage` from its remaining defence; true when it breaks (at 0 or
// below).
bool asteroid_damage_step(int& astroidSts, int damage);

// Where the asteroid appears: 350 pixels above the enemy ship.
engine::Vec2 asteroid_start_position(engine::Vec2 enemy_ship);

// The one-step push that starts its fall, along `down` (the controller's down direction).
engine::Vec2 asteroid_push(engine::Vec2 down, int screen_height);

}  // namespace game
