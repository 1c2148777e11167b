#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// A sound device opened later than the program starts: the window's first frame is shown
// first, and the device's probe (a tenth of a second where there is none) comes after it.
// Until then nothing sounds; outputs opened before are the device's own from then on, each
// opened on the device when it is first used; the music asked for before starts on it when
// it opens. (The main loop puts the silent back end in its place when no device opens.)
class DeferredAudio : public AudioBackend {
 public:
  using Opener = std::function<std::unique_ptr<AudioBackend>()>;
  explicit DeferredAudio(Opener open) : open_(std::move(open)) {}

  // Opens the device, once; false when there is none.
  bool open_device();
  bool device_open() const { return device_ != nullptr; }

  int open_output() override;
  void close_output(int output) override;
  void play(int output, const std::string& clip, float volume) override;
  void set_volume(int output, float volume) override;
  void stop(int output) override;
  bool is_playing(int output) const override;

  void play_music(const std::string& clip, float volume, bool loop) override;
  void set_music_volume(float volume) override;
  void pause_music(bool paused) override;
  void stop_music() override;
  bool music_playing() const override;

 private:
  struct Music {
    std::string clip;  // empty when none
    float volume = 0;
    bool loop = false, paused = false;
  };
  static constexpr int kNone = -1;
  // The device's output for one of ours, opened on first use; kNone without a device.
  int device_output(int output);

  Opener open_;
  bool tried_ = false;
  std::unique_ptr<AudioBackend> device_;
  std::vector<int> outputs_;  // ours -> the device's (kNone: not opened there yet)
  std::vector<int> free_;     // ours, closed, to be given out again
  Music music_;               // the piece asked for last, for a device that opens later
};

}  // namespace engine
