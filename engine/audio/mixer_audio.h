#pragma once

#include <map>
#include <memory>
#include <set>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Sound through SDL_mixer: one mixer channel per audio output, clips loaded once from
// assets/sounds (WAV or OGG); the music streamed from its file through SDL_mixer's music.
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

  void play_music(const std::string& clip, float volume, bool loop) override;
  void set_music_volume(float volume) override;
  void pause_music(bool paused) override;
  void stop_music() override;
  bool music_playing() const override;

 private:
  MixerAudio() = default;
  Mix_Chunk* chunk(const std::string& clip);
  Mix_Music* music(const std::string& clip);

  int channels_ = 0;
  std::set<int> free_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, Mix_Music*> music_;
  std::set<std::string> reported_;
};

}  // namespace engine
