#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace engine {

// Shakes the picture of its scene's world (the camera's drawing offset, never what the
// camera converts touches with): a jolt that dies away. A stronger jolt while one runs takes
// over; a weaker one is absorbed. It stands still, centred, while the scene is paused.
class ScreenShake : public ComponentOf<ScreenShake> {
 public:
  // Up to `amplitude` world units each way, dying away over `seconds`.
  void shake(float amplitude, float seconds);
  bool shaking() const { return left_ > 0; }
  void stop();

  bool runs_while_paused() const override { return true; }
  void update() override;

 private:
  float amplitude_ = 0, length_ = 0, left_ = 0;
  uint32_t random_ = 0x9E3779B9u;
};

}  // namespace engine
