#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace game {

// Copies of an effect made with the scene (a part's explosion), lent out one at a time: an
// effect shown in the middle of a fight takes a copy rather than cloning its template. A copy
// plays its animation once, as a clone would, and comes back, hidden, when the clone would
// have gone: its animation's length after the frame it was first shown in. When every copy
// is out (a whole ship going at once), nothing is lent and the caller clones as before.
class EffectPool : public engine::ComponentOf<EffectPool> {
 public:
  // What a copy is called while it waits, so that the effect's name stays its template's
  // alone (scene fields find objects by name); shown, it takes the template's name.
  static constexpr std::string_view kIdleSuffix = "_idle";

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
    bool out = false;
    long taken_in = 0;   // the frame
    bool timed = false;  // its return time is set (from the frame after it was taken)
    double back_at = 0;  // scene clock
  };
  void put_back(Lent& lent);

  std::vector<Lent> copies_;
  std::string name_;  // the template's
  std::string idle_name_;
  float length_ = 0;  // the animation's length and the removal's delay
};

}  // namespace game
