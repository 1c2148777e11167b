/*
 * Turns its object by frame time, so frame rate doesn't change the speed.
 */
#include "game/battle/just_rotate.h"

#include "engine/core/object.h"
#include "engine/core/time.h"

namespace game {

void JustRotate::update() {
  object()->rotate(15.0f * engine::Time::delta());
}

}  // namespace game
