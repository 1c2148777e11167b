#include "engine/ui/screen_shake.h"

#include <algorithm>

#include "engine/core/camera.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

void ScreenShake::shake(float amplitude, float seconds) {
  if (amplitude <= 0 || seconds <= 0) return;
  // What is left of the running jolt, as strong as it now is.
  const float now = left_ > 0 ? amplitude_ * left_ / length_ : 0;
  if (amplitude < now) return;
  amplitude_ = amplitude;
  length_ = seconds;
  left_ = seconds;
}

void ScreenShake::stop() {
  left_ = 0;
  if (object()) scene().camera().shake = {};
}

void ScreenShake::update() {
  Camera& camera = scene().camera();
  if (left_ <= 0 || scene().paused()) {
    camera.shake = {};
    return;
  }
  left_ = std::max(0.0f, left_ - Time::delta());
  // Dies away with the square of the time left: a sharp jolt, then a settling.
  const float fall = left_ / length_;
  const float reach = amplitude_ * fall * fall;
  auto next = [this] {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  };
  const float x = next(), y = next();
  camera.shake = {x * reach, y * reach};
}

}  // namespace engine
