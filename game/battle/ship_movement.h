#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody.h"
#include "game/battle/global_functions.h"

namespace game {

// The player's ship, steered by a finger (or the mouse): pulled toward the point touched at a
// speed proportional to the distance. It also ends the fight when the ship has nothing left
// but its base.
class ship_movement : public engine::ComponentOf<ship_movement> {
 public:
  float moveSpeed = 5;
  engine::Ref<globalFunctions> GF;
  float rotation = 0;  // upright
  engine::Vec2 touchPosition;
  engine::Vec2 direction;
  bool steered = false;  // a finger (or the mouse) has steered the ship in this fight

  void start() override;
  void update() override { Update_Ship_Movment(); }
  void visit_refs(engine::RefVisitor& v) override;

  void Update_Ship_Movment();

 private:
  // Aims at a screen point; false (with the "Error" cue) when it lies too far above the ship.
  bool aim(engine::Vec2 screen);
  void set_velocity(engine::Vec2 v);
  // A press on a button of the fight screen (pause, speed) is the button's, not a steer.
  bool on_a_button(engine::Vec2 screen);

  engine::Ref<engine::Rigidbody> body_;
  engine::Ref<engine::AudioSource> audio_;
  // The finger held too high has been told so once; a new touch may be told again.
  bool error_told_ = false;
  // The finger that went down on a button; it steers nothing until it lifts.
  int button_touch_ = -1;
};

}  // namespace game
