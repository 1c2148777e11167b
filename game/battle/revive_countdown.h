#pragma once

#include "engine/core/component.h"

namespace game {

// The whole seconds left of a revive's pause, on the countdown text it sits on: 3, 2, 1.
// It counts frame time, which runs on while the fight is paused.
class ReviveCountdown : public engine::ComponentOf<ReviveCountdown> {
 public:
  void begin(float seconds);
  void update() override;
  float remaining() const { return remaining_; }

 private:
  void show();
  float remaining_ = 0;
};

}  // namespace game
