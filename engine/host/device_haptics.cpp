/*
 * Turns a vibration into a call of the browser's API in a web build, and elsewhere into rumble on
 * one SDL joystick. Each request refreshes SDL's joystick state, keeps the open joystick while it
 * is attached, and otherwise scans for the first that can rumble.
 */
#include "engine/host/device_haptics.h"

#include <SDL2/SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cmath>

namespace engine {

#ifdef __EMSCRIPTEN__
// The Vibration API: phones' browsers have it, desktop ones mostly do not (then nothing).
EM_JS(void, browser_vibrate, (int milliseconds), {
  if (navigator.vibrate) navigator.vibrate(milliseconds);
});
#endif

DeviceHaptics::DeviceHaptics() {
#ifndef __EMSCRIPTEN__
  joysticks_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
#endif
}

DeviceHaptics::~DeviceHaptics() {
  // Closed before the subsystem it belongs to goes; that is quit only if its start succeeded, to
  // keep SDL's count of uses balanced.
  if (joystick_) SDL_JoystickClose(joystick_);
  if (joysticks_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

SDL_Joystick* DeviceHaptics::controller() {
  if (!joysticks_) return nullptr;
  if (joystick_ && SDL_JoystickGetAttached(joystick_)) return joystick_;
  if (joystick_) {
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
  }
  const int count = SDL_NumJoysticks();
  if (count == seen_) return nullptr;  // nothing plugged in since the last look
  seen_ = count;
  for (int i = 0; i < count && !joystick_; ++i) {
    SDL_Joystick* j = SDL_JoystickOpen(i);
    if (!j) continue;
    if (SDL_JoystickHasRumble(j)) {
      joystick_ = j;
    } else {
      SDL_JoystickClose(j);
    }
  }
  return joystick_;
}

void DeviceHaptics::vibrate(float strength, int milliseconds) {
#ifdef __EMSCRIPTEN__
  (void)strength;
  browser_vibrate(milliseconds);
#else
  SDL_JoystickUpdate();
  if (SDL_Joystick* j = controller()) {
    // Clamped first, as more than 1 would not fit 16 bits: 0.5 gives 32767.5, rounded to 32768.
    const auto power = static_cast<Uint16>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF));
    SDL_JoystickRumble(j, power, power, static_cast<Uint32>(milliseconds));
  }
#endif
}

}  // namespace engine
