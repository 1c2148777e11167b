#pragma once

#include "engine/core/component.h"

namespace game {

// Removes an effect once its animation has played, and `delay` seconds more.
class AnimationAutoDestroy : public engine::ComponentOf<AnimationAutoDestroy> {
 public:
  float delay = 0;

  void start() override;
};

}  // namespace game
