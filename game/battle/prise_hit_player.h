#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/battle/global_functions.h"

namespace game {

// Collects the falling prizes that touch the player's ship into the fight's storage. It sits
// on the player ship root and on every part, and hears that object's own collider.
class prise_hit_player : public engine::ComponentOf<prise_hit_player> {
 public:
  engine::Ref<globalFunctions> GF;

  void start() override {}
  void on_trigger_enter(engine::Collider& other) override;
  void visit_refs(engine::RefVisitor& v) override { v(GF); }
};

}  // namespace game
