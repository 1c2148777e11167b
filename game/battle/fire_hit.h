#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "game/battle/global_functions.h"

namespace game {

// The hit component of every shot, beam and anti-laser shot, and of the asteroid: on each
// contact it carries out what the contact rules decide.
class FireHit : public engine::ComponentOf<FireHit> {
 public:
  engine::Ref<globalFunctions> GF;
  std::string fire_name;
  int fire_demage = 0;

  void start() override;
  void on_trigger_enter(engine::Collider& other) override;
  void visit_refs(engine::RefVisitor& v) override;

  // The asteroid whose collider is A loses this component's damage; at 0 it breaks and
  // always drops the prize of part "D1".
  void astroid_hit(engine::Collider* A);

 private:
  void take_own_components();

  engine::Ref<engine::AudioSource> audio_;
  engine::Ref<engine::Image> image_;
  engine::Ref<engine::Collider> collider_;
  bool identified_ = false;
};

}  // namespace game
