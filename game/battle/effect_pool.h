#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/battle/object_pool.h"

namespace game {

// Copies of an effect made with the scene (a part's explosion), lent out one at a time: an
// effect shown in the middle of a fight takes a copy rather than cloning its template. A copy
// plays its animation once, as a clone would, and comes back, hidden, when the clone would
// have gone: its animation's length after the frame it was first shown in. When every copy
// is out (a whole ship going at once), nothing is lent and the caller clones as before. The
// copies are an ObjectPool's on the same object; this adds the showing and the timed return.
class EffectPool : public engine::ComponentOf<EffectPool> {
 public:
  // Makes `count` copies of `effect` under this component's object, hidden. Their own timed
  // removal (AnimationAutoDestroy) is switched off: the pool takes them back instead.
  void fill(const engine::Object& effect, size_t count);

  // A copy shown at `at` as the last child of `parent`, its animation from the first
  // picture; null when every copy is out.
  engine::Object* take(engine::Object& parent, engine::Vec2 at);
  size_t idle() const;

  void update() override;
  // Like a clone's start step, which sets its removal also while the fight is paused.
  bool runs_while_paused() const override { return true; }

 private:
  struct Lent {
    engine::Ref<engine::Object> effect;
    long taken_in = 0;   // the frame
    bool timed = false;  // its return time is set (from the frame after it was taken)
    double back_at = 0;  // scene clock
  };

  engine::Ref<ObjectPool> copies_;
  std::vector<Lent> lent_;  // room for every copy, kept from the fill
  float length_ = 0;        // the animation's length and the removal's delay
};

}  // namespace game
