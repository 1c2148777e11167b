#pragma once

#include <map>
#include <memory>
#include <set>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL_mixer: one mixer channel per audio output, clips loaded once from
// assets/sounds (WAV or OGG).
class MixerAudio : public AudioBackend {
 public:
  // Null when no audio device can be opened (the game then runs silent).
  static std::unique_ptr<MixerAudio> open();
  ~MixerAudio() override;

  int open_output() override;
  void close_output(int output) override;
  void play(int output, const std::string& clip, float volume) override;
  void set_volume(int output, float volume) override;
  void stop(int output) override;
  bool is_playing(int output) const override;

 private:
  MixerAudio() = default;
  Mix_Chunk* chunk(const std::string& clip);

  int channels_ = 0;
  std::set<int> free_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::set<std::string> reported_;
};

}  // namespace engine
