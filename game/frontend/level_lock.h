#pragma once

#include "engine/core/component.h"

namespace game {

// Shows the lock picture on its object while the level button above it cannot be pressed,
// in place of the button's stars.
class LevelLock : public engine::ComponentOf<LevelLock> {
 public:
  void start() override { refresh(); }
  void update() override { refresh(); }

 private:
  void refresh();
};

}  // namespace game
