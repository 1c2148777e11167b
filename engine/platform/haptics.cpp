/*
 * Passes vibration requests to one back end shared by the whole process; that slot is never left
 * null, so calls need no check.
 */
#include "engine/platform/haptics.h"

#include <algorithm>

namespace engine {

namespace {

std::unique_ptr<HapticsBackend>& installed() {
  static std::unique_ptr<HapticsBackend> backend = std::make_unique<SilentHaptics>();
  return backend;
}

}  // namespace

void Haptics::vibrate(float strength, int milliseconds) {
  // Written as !(strength > 0) so that NaN is dropped too.
  if (milliseconds <= 0 || !(strength > 0)) return;
  installed()->vibrate(std::min(strength, 1.0f), milliseconds);
}

void Haptics::set_backend(std::unique_ptr<HapticsBackend> backend) {
  installed() = backend ? std::move(backend) : std::make_unique<SilentHaptics>();
}

HapticsBackend& Haptics::backend() {
  return *installed();
}

SilentHaptics* Haptics::silent() {
  return dynamic_cast<SilentHaptics*>(installed().get());
}

}  // namespace engine
