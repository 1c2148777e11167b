/*
 * Gives each ship root that exists its movement and the controller's object the back key, all
 * pointed at the controller; a null ship reference is skipped.
 */
#include "game/battle/play_controls.h"

#include "engine/core/object.h"
#include "game/battle/back_to_level_select.h"
#include "game/battle/enemy_movement.h"
#include "game/battle/global_functions.h"
#include "game/battle/ship_movement.h"

namespace game {

void attach_fight_controls(globalFunctions& gf) {
  if (engine::Object* player = gf.PlayerShip.get())
    player->add_component<ship_movement>()->GF = &gf;
  if (engine::Object* enemy = gf.EnemyShip.get()) enemy->add_component<EnemyMovement>()->GF = &gf;
  gf.object()->add_component<BackToLevelSelect>()->GF = &gf;
}

}  // namespace game
