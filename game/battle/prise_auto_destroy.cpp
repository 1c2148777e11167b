/*
 * Puts its object away once it falls below y -400, unless its destruction is already requested.
 */
#include "game/battle/prise_auto_destroy.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/battle/object_pool.h"

namespace game {

void prise_auto_destroy::update() {
  if (object()->position().y < -400.0f && !object()->destroy_requested())
    ObjectPool::put_away(*object());
}

}  // namespace game
