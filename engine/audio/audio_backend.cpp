#include "engine/audio/audio_backend.h"

#include <algorithm>

namespace engine {

namespace {

struct OutputSound {
  float volume;
  SoundKind kind;
};

struct AudioState {
  std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudio>();
  SoundLevels levels;
  std::map<int, OutputSound> outputs;  // of the back end in use
};

AudioState& state() {
  static AudioState s;
  return s;
}

}  // namespace

void SilentAudio::play(int output, const std::string& clip, float volume) {
  if (plays_.size() >= kMaxKept)
    plays_.erase(plays_.begin(), plays_.begin() + static_cast<long>(kMaxKept / 2));
  plays_.push_back({clip, output});
  volumes_[output] = volume;
}

float SoundLevels::gain(SoundKind kind) const {
  if (muted) return 0;
  return std::clamp(kind == SoundKind::Music ? music : effects, 0.0f, 1.0f);
}

AudioBackend& Audio::backend() {
  return *state().backend;
}

void Audio::set_backend(std::unique_ptr<AudioBackend> backend) {
  AudioState& s = state();
  s.backend = backend ? std::move(backend) : std::make_unique<SilentAudio>();
  s.outputs.clear();
}

SilentAudio* Audio::silent() {
  return dynamic_cast<SilentAudio*>(state().backend.get());
}

const SoundLevels& Audio::levels() {
  return state().levels;
}

void Audio::set_levels(const SoundLevels& levels) {
  AudioState& s = state();
  s.levels = levels;
  for (const auto& [output, sound] : s.outputs)
    s.backend->set_volume(output, sound.volume * levels.gain(sound.kind));
}

void Audio::play(int output, const std::string& clip, float volume, SoundKind kind) {
  AudioState& s = state();
  s.outputs[output] = {volume, kind};
  s.backend->play(output, clip, volume * s.levels.gain(kind));
}

void Audio::close_output(int output) {
  AudioState& s = state();
  s.outputs.erase(output);
  s.backend->close_output(output);
}

}  // namespace engine
