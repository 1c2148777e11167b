#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/battle/global_functions.h"

namespace game {

// The back key (Escape, a phone's back button) on a win or fail panel leaves for the level
// select, as the panels' level-select button does; while the fight runs or stands paused it is
// the pause's (FightPause), and while an advert covers the screen the advert's.
class BackToLevelSelect : public engine::ComponentOf<BackToLevelSelect> {
 public:
  engine::Ref<globalFunctions> GF;

  void update() override;
  void visit_refs(engine::RefVisitor& v) override { v(GF); }
};

}  // namespace game
