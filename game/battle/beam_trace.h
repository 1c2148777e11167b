#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/battle/animation_auto_hide.h"

namespace game {

// The fading trace of a beam spent during its flash. A beam is hidden in the frame after it
// hits (or is cut), which on a phone reads as no beam at all; its trace, a copy of its
// picture on a child of the beam, takes its place once it is spent and fades out within the
// flash. The trace is only drawn: it has no collider and changes nothing in the fight.
class BeamTrace : public engine::ComponentOf<BeamTrace> {
 public:
  // The trace's opacity when the beam is spent, and how fast it fades (per second).
  static constexpr float kStartAlpha = 0.8f;
  static constexpr float kFadePerSecond = 5.0f;

  void start() override;
  void update() override;
  void visit_refs(engine::RefVisitor& v) override;

  // The beam was spent on something at this world point: the trace ends there, as the beam
  // did, instead of running on through the ship it hit. The next flash draws it whole again.
  void stop_at(engine::Vec2 world_point);

  float alpha = 0;  // 0 once the flash is over

 private:
  void show_trace(bool shown);
  void reach(float length);

  int armed_frames_ = 0;
  float full_length_ = 0;
  // Its own picture and the beam's picture and flash, found once at start.
  engine::Ref<engine::Image> own_;
  engine::Ref<engine::Image> beam_picture_;
  engine::Ref<AnimationAutoHide> flash_;
};

}  // namespace game
