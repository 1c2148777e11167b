#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "game/battle/global_functions.h"

namespace game {

// A beam that flashes: shown and armed for the length of its animation, then hidden, on a
// repeating schedule that does not stop while the game is paused.
class AnimationAutoHide : public engine::ComponentOf<AnimationAutoHide> {
 public:
  AnimationAutoHide();

  engine::Ref<globalFunctions> GF;
  float delay_before_start = 0;
  float repeat_interval = 10;
  engine::Ref<engine::AudioSource> audio;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Collider> collider;

  void start() override;
  void visit_refs(engine::RefVisitor& v) override;

  void show();
  void hide();
  // Shown and not yet hidden: a hide is due (as is_invoking("hide") tells, without looking
  // the operation up by its name every frame).
  bool flashing() const { return hides_due_.n > 0; }

 private:
  // Not copied with the component: a clone has no timed calls of its own yet.
  struct DueCount {
    int n = 0;
    DueCount() = default;
    DueCount(const DueCount&) {}
    DueCount& operator=(const DueCount&) { return *this; }
  };
  DueCount hides_due_;
};

}  // namespace game
