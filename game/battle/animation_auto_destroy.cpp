/*
 * At start this books its object's removal after the current animation state's length plus the
 * delay; without an animation only the delay counts.
 */
#include "game/battle/animation_auto_destroy.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/frame_animation.h"

namespace game {

void AnimationAutoDestroy::start() {
  float length = 0;
  if (auto* animation = object()->get_component<engine::FrameAnimation>())
    length = animation->current_state_length();
  scene().destroy(object(), length + delay);
}

}  // namespace game
