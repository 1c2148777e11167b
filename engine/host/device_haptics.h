#pragma once

#include <memory>

#include "engine/platform/haptics.h"

struct _SDL_Joystick;

namespace engine {

// The haptics of the device the game runs on: in a web page the browser's vibration (phones
// that have one); on a desktop the rumble of the first game controller that can, taken when
// one is plugged in. Where there is neither, a vibration does nothing.
class DeviceHaptics : public HapticsBackend {
 public:
  DeviceHaptics();
  ~DeviceHaptics() override;
  DeviceHaptics(const DeviceHaptics&) = delete;
  DeviceHaptics& operator=(const DeviceHaptics&) = delete;

  void vibrate(float strength, int milliseconds) override;

 private:
  // The controller to rumble, found again after one was unplugged; null when none can.
  _SDL_Joystick* controller();

  _SDL_Joystick* joystick_ = nullptr;
  bool joysticks_ = false;  // SDL's joystick part started
  int seen_ = -1;           // how many joysticks were there when last looked for
};

}  // namespace engine
