#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/battle/global_functions.h"

namespace game {

// The fight speed button: 1x, 2x, 3x, and round again. The choice is kept in the settings
// file for the next fight. A faster fight runs more frames of the same length for every frame
// shown, so it plays frame for frame as at 1x, only sooner; its panels, the pause and an
// advert run at 1x.
class FightSpeed : public engine::ComponentOf<FightSpeed> {
 public:
  engine::Ref<globalFunctions> GF;
  engine::Ref<engine::Text> caption;

  void start() override;
  void update() override;
  bool runs_while_paused() const override { return true; }
  void visit_refs(engine::RefVisitor& v) override {
    v(GF);
    v(caption);
  }

  // The button: the next speed, remembered.
  void next_speed();
  int chosen() const { return chosen_; }
  // Whether the fight is in play, so that it may run fast: not paused, no panel or advert up.
  bool in_play() const;

 private:
  void show();
  int chosen_ = 1;
};

}  // namespace game
