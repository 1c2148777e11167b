#pragma once

#include <memory>

namespace engine {

// Short vibrations, where the device has something that vibrates: a phone, a game controller
// with rumble. The game decides when (and whether the player wants them); this only passes
// them on.
class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  // `strength` 0 to 1, for `milliseconds`. Nothing happens where nothing can vibrate.
  virtual void vibrate(float strength, int milliseconds) = 0;
};

// Nothing to vibrate (tests, headless runs): counts what was asked for, and keeps the last.
class SilentHaptics : public HapticsBackend {
 public:
  void vibrate(float strength, int milliseconds) override {
    ++count_;
    last_strength_ = strength;
    last_milliseconds_ = milliseconds;
  }
  int count() const { return count_; }
  float last_strength() const { return last_strength_; }
  int last_milliseconds() const { return last_milliseconds_; }
  void clear() { *this = SilentHaptics(); }

 private:
  int count_ = 0;
  float last_strength_ = 0;
  int last_milliseconds_ = 0;
};

// The process's haptics: silent until the program installs another back end (the window's
// main loop installs SDL's rumble, or the browser's vibration in a web page).
class Haptics {
 public:
  static void vibrate(float strength, int milliseconds);
  // Takes ownership; null puts a fresh silent back end in place.
  static void set_backend(std::unique_ptr<HapticsBackend> backend);
  static HapticsBackend& backend();
  // The silent back end in use, or null when another one is installed.
  static SilentHaptics* silent();
};

}  // namespace engine
