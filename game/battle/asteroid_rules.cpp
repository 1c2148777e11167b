/*
 * Plain arithmetic for the asteroid's defence, start and push; the only state changed is the
 * defence count the caller passes in.
 */
#include "game/battle/asteroid_rules.h"

namespace game {

bool asteroid_damage_step(int& astroidSts, int damage) {
  astroidSts -= damage;
  return astroidSts <= 0;
}

engine::Vec2 asteroid_start_position(engine::Vec2 enemy_ship) {
  return {enemy_ship.x, enemy_ship.y + 350.0f};
}

engine::Vec2 asteroid_push(engine::Vec2 down, int screen_height) {
  // Grows with the screen: a height of 1920 multiplies the direction by 11520.
  return down * (static_cast<float>(screen_height) * 6.0f);
}

}  // namespace game
