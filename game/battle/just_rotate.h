#pragma once

#include "engine/core/component.h"

namespace game {

// Spins its object slowly, 15 degrees a second anticlockwise, paused or not.
class JustRotate : public engine::ComponentOf<JustRotate> {
 public:
  void update() override;
};

}  // namespace game
