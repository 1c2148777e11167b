#pragma once

#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace engine {

// An object's audio output. Playing starts the clip from its beginning and stops whatever
// this output played before; other outputs play on.
class AudioSource : public ComponentOf<AudioSource> {
 public:
  // The room a clip's path has from the start: an output that plays one clip, then another
  // (a shot's fire, then the explosion of the part it destroyed) makes nothing new.
  static constexpr size_t kClipRoom = 40;

  std::string clip;  // resource path, "sounds/Shoot"
  float volume = 1;
  SoundKind kind = SoundKind::Effects;  // which of the player's volumes it follows

  AudioSource() { clip.reserve(kClipRoom); }
  explicit AudioSource(std::string clip_path) : clip(std::move(clip_path)) {
    clip.reserve(kClipRoom);
  }
  AudioSource(const AudioSource& other);
  AudioSource& operator=(const AudioSource&) = delete;
  ~AudioSource() override;

  void play();
  void play(const std::string& clip_path);  // sets `clip`, then plays it
  void stop();
  bool is_playing() const;
  int output() const { return output_; }

 private:
  int output_ = -1;
};

}  // namespace engine
