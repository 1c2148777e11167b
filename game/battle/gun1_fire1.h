#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "game/battle/global_functions.h"

namespace game {

// A projectile: pushed away from its gun once, then put back at the same offset from the
// gun every period (8 / speed seconds of unpaused time) for the rest of the fight. One shot
// object serves every launch; it is removed at the first relaunch after its gun is gone.
class Gun1Fire1 : public engine::ComponentOf<Gun1Fire1> {
 public:
  engine::Ref<globalFunctions> GF;
  engine::Ref<engine::Object> Fires_group;
  std::string FireName;
  float fire_speed = 0;
  float fire_range = 0;
  float fire_rotation_start = 0;
  engine::Ref<engine::Object> gun;
  float horizontalStart = 0;
  float verticalStart = 0;
  float timer = 0;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Collider> collider;
  engine::Ref<engine::Rigidbody> rigidbody;
  engine::Ref<engine::AudioSource> audio;

  void start() override;
  void update() override;
  void visit_refs(engine::RefVisitor& v) override;

  void play_shoot_sound();

 private:
  void relaunch();
  // Leaves its gun for the scene's group of shots, keeping its offset from the gun (once, at
  // its first update; a frame's update of a shot is otherwise a few comparisons).
  [[gnu::noinline]] void join_shots();

  // FireName names one of the ships' shots (read once, at the start).
  bool ship_shot_ = false;
};

}  // namespace game
