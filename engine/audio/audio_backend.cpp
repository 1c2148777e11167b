/*
 * Keeps the process's single audio state and passes sound calls to the installed back end at
 * volumes scaled by the player's levels. The unscaled volume of each output and of the music is
 * stored beside it, so a change of levels can be worked out afresh. Music whose file is still to
 * come is kept as a waiting request, which music_arrived() later starts.
 */
#include "engine/audio/audio_backend.h"

#include <algorithm>

#include "engine/platform/asset_files.h"

namespace engine {

namespace {

struct OutputSound {
  float volume;
  SoundKind kind;
};

struct MusicState {
  std::string clip;  // empty when none plays
  float volume = 1;
  bool loop = false, paused = false;
  bool waiting = false;  // its file has not come yet
};

struct AudioState {
  std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudio>();
  SoundLevels levels;
  OutputTable<OutputSound> outputs;  // of the back end in use
  MusicState music;
  bool music_later = false;
};

bool music_file_here(const std::string& clip) {
  return !asset_file(clip, ".ogg").empty() || !asset_file(clip, ".wav").empty();
}

AudioState& state() {
  static AudioState s;
  return s;
}

}  // namespace

void SilentAudio::play(int output, const std::string& clip, float volume) {
  // At 2000 kept plays the oldest 1000 go, so 1001 remain once this one is added.
  if (plays_.size() >= kMaxKept)
    plays_.erase(plays_.begin(), plays_.begin() + static_cast<long>(kMaxKept / 2));
  auto known = clips_.find(clip);
  // Plays hold views into these strings; a std::set never moves its elements on insert, so earlier
  // views stay valid.
  if (known == clips_.end()) known = clips_.insert(clip).first;
  plays_.push_back({*known, output});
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
  // Output ids come from the back end that opened them, so what was remembered under them goes
  // with it.
  s.outputs.clear();
  s.music = {};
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
  // Starts from the stored volume, not the last scaled one: 0.8 at gain 0.5 plays at 0.4, and
  // returns to 0.8 at gain 1.
  for (const auto& [output, sound] : s.outputs)
    s.backend->set_volume(output, sound.volume * levels.gain(sound.kind));
  if (!s.music.clip.empty())
    s.backend->set_music_volume(s.music.volume * levels.gain(SoundKind::Music));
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

void Audio::play_music(const std::string& clip, float volume, bool loop) {
  AudioState& s = state();
  const float gain = s.levels.gain(SoundKind::Music);
  // A looping piece still waiting for its file counts as going on, so asking again only updates
  // its volume and lifts a pause.
  if (loop && s.music.loop && s.music.clip == clip &&
      (s.music.waiting || s.backend->music_playing())) {
    s.music.volume = volume;
    s.backend->set_music_volume(volume * gain);
    if (s.music.paused) pause_music(false);
    return;
  }
  s.music = {clip, volume, loop, false};
  if (s.music_later && !music_file_here(clip)) {
    // Without this the previous piece would sound on while the new one waits.
    s.backend->stop_music();
    s.music.waiting = true;
    return;
  }
  s.backend->play_music(clip, volume * gain, loop);
}

void Audio::stop_music() {
  AudioState& s = state();
  s.music = {};
  s.backend->stop_music();
}

void Audio::pause_music(bool paused) {
  AudioState& s = state();
  if (s.music.clip.empty() || s.music.paused == paused) return;
  s.music.paused = paused;
  // For a waiting piece only the flag changes; music_arrived() applies it when the piece starts.
  if (!s.music.waiting) s.backend->pause_music(paused);
}

void Audio::set_music_arrives_later(bool later) {
  state().music_later = later;
}

void Audio::music_arrived() {
  AudioState& s = state();
  if (!s.music.waiting || !music_file_here(s.music.clip)) return;
  s.music.waiting = false;
  s.backend->play_music(s.music.clip, s.music.volume * s.levels.gain(SoundKind::Music),
                        s.music.loop);
  // play_music() cannot start a piece held, so a pause made during the wait is applied right after
  // the start.
  if (s.music.paused) s.backend->pause_music(true);
}

const std::string& Audio::music() {
  return state().music.clip;
}

bool Audio::music_paused() {
  return state().music.paused;
}

}  // namespace engine
