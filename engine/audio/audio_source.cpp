/*
 * Plays one clip at a time on an audio output of its own, opened at the first play and closed with
 * the source.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_backend.h"

namespace engine {

// Each copy (a cloned object) gets an output of its own.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other), volume(other.volume), kind(other.kind) {
  // Copying a string need not carry over its spare room, so the room is reserved before the text
  // goes in.
  clip.reserve(kClipRoom);
  clip = other.clip;
}

AudioSource::~AudioSource() {
  if (output_ >= 0) Audio::close_output(output_);
}

void AudioSource::play() {
  if (clip.empty()) return;
  if (output_ < 0) output_ = Audio::backend().open_output();
  Audio::play(output_, clip, volume, kind);
}

void AudioSource::play(const std::string& clip_path) {
  clip = clip_path;
  play();
}

void AudioSource::stop() {
  if (output_ >= 0) Audio::backend().stop(output_);
}

bool AudioSource::is_playing() const {
  return output_ >= 0 && Audio::backend().is_playing(output_);
}

}  // namespace engine
