/*
 * Hands out output numbers of its own before any device exists and translates them to the device's
 * numbers through outputs_. Playing, stopping and volume changes go through device_output, which
 * opens the device's side on demand; without a device they do nothing. Music calls are recorded in
 * music_ and also forwarded when a device is there, so open_device can start the remembered piece.
 */
#include "engine/audio/deferred_audio.h"

namespace engine {

bool DeferredAudio::open_device() {
  // Marked as tried before the opener runs, so a failed opening is not repeated: later calls just
  // report false.
  if (!tried_) {
    tried_ = true;
    if (open_) device_ = open_();
    if (device_ && !music_.clip.empty()) {
      device_->play_music(music_.clip, music_.volume, music_.loop);
      // play_music takes no paused flag, so a piece paused earlier has to be started first and
      // then paused.
      if (music_.paused) device_->pause_music(true);
    }
  }
  return device_ != nullptr;
}

int DeferredAudio::open_output() {
  if (!free_.empty()) {
    const int output = free_.back();
    free_.pop_back();
    return output;
  }
  outputs_.push_back(kNone);
  return static_cast<int>(outputs_.size()) - 1;
}

void DeferredAudio::close_output(int output) {
  if (output < 0 || output >= static_cast<int>(outputs_.size())) return;
  int& mapped = outputs_[static_cast<size_t>(output)];
  if (mapped != kNone && device_) device_->close_output(mapped);
  // With the mapping cleared, the next holder of this number gets a freshly opened device output,
  // not the closed one.
  mapped = kNone;
  free_.push_back(output);
}

int DeferredAudio::device_output(int output) {
  if (!device_ || output < 0 || output >= static_cast<int>(outputs_.size())) return kNone;
  int& mapped = outputs_[static_cast<size_t>(output)];
  if (mapped == kNone) mapped = device_->open_output();
  return mapped;
}

void DeferredAudio::play(int output, const std::string& clip, float volume) {
  if (const int d = device_output(output); d != kNone) device_->play(d, clip, volume);
}

void DeferredAudio::set_volume(int output, float volume) {
  if (const int d = device_output(output); d != kNone) device_->set_volume(d, volume);
}

void DeferredAudio::stop(int output) {
  if (const int d = device_output(output); d != kNone) device_->stop(d);
}

bool DeferredAudio::is_playing(int output) const {
  if (!device_ || output < 0 || output >= static_cast<int>(outputs_.size())) return false;
  const int mapped = outputs_[static_cast<size_t>(output)];
  return mapped != kNone && device_->is_playing(mapped);
}

void DeferredAudio::play_music(const std::string& clip, float volume, bool loop) {
  music_ = {clip, volume, loop, false};
  if (device_) device_->play_music(clip, volume, loop);
}

void DeferredAudio::set_music_volume(float volume) {
  music_.volume = volume;
  if (device_) device_->set_music_volume(volume);
}

void DeferredAudio::pause_music(bool paused) {
  music_.paused = paused;
  if (device_) device_->pause_music(paused);
}

void DeferredAudio::stop_music() {
  music_ = {};
  if (device_) device_->stop_music();
}

bool DeferredAudio::music_playing() const {
  // Without a device a remembered clip counts as playing, even while paused.
  return device_ ? device_->music_playing() : !music_.clip.empty();
}

}  // namespace engine
