/*
 * Plays clips and music through SDL_mixer, using the mixer's channel numbers directly as output
 * numbers. Files are looked up by path in two caches, filled on first use and freed only by the
 * destructor, so a pointer handed to the mixer stays valid while it plays. Objects come from
 * open() alone, which lets the other methods count on an open mixer.
 */
#include "engine/audio/mixer_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/core/log.h"
#include "engine/platform/asset_files.h"

namespace engine {

std::unique_ptr<MixerAudio> MixerAudio::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::error(std::string("No audio: ") + SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::error(std::string("No audio: ") + Mix_GetError());
    // No object exists yet whose destructor would undo the initialisation, so it is undone here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::unique_ptr<MixerAudio>(new MixerAudio());
}

MixerAudio::~MixerAudio() {
  // Channel -1 means every channel. Playback stops before the chunks and music are freed, and they
  // are freed before the mixer closes.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [name, chunk] : chunks_)
    Mix_FreeChunk(chunk);
  for (auto& [name, piece] : music_)
    Mix_FreeMusic(piece);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudio::open_output() {
  if (!free_.empty()) {
    int output = *free_.begin();
    free_.erase(free_.begin());
    return output;
  }
  // The channel count only grows: with channels_ at 2 it becomes 3, and the new output is 2.
  Mix_AllocateChannels(++channels_);
  return channels_ - 1;
}

void MixerAudio::close_output(int output) {
  if (output < 0 || output >= channels_) return;
  Mix_HaltChannel(output);
  free_.insert(output);
}

Mix_Chunk* MixerAudio::chunk(const std::string& clip) {
  auto it = chunks_.find(clip);
  if (it != chunks_.end()) return it->second;
  std::string file = asset_file(clip, ".wav");
  if (file.empty()) file = asset_file(clip, ".ogg");
  Mix_Chunk* c = file.empty() ? nullptr : Mix_LoadWAV(file.c_str());
  // insert reports true only for a new name, so a missing clip is logged once, though each play
  // looks for its file again.
  if (!c && reported_.insert(clip).second) Log::error("Sound not found: " + clip);
  if (c) chunks_[clip] = c;
  return c;
}

void MixerAudio::play(int output, const std::string& clip, float volume) {
  if (output < 0 || output >= channels_) return;
  // Halting before the lookup means that a missing clip still silences what this output was
  // playing.
  Mix_HaltChannel(output);
  Mix_Chunk* c = chunk(clip);
  if (!c) return;
  set_volume(output, volume);
  Mix_PlayChannel(output, c, 0);
}

void MixerAudio::set_volume(int output, float volume) {
  if (output < 0 || output >= channels_) return;
  // The mixer takes whole steps up to 128, so 0.5 becomes 64; values outside 0 to 1 are clamped
  // first.
  Mix_Volume(output, static_cast<int>(SDL_clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void MixerAudio::stop(int output) {
  if (output >= 0 && output < channels_) Mix_HaltChannel(output);
}

bool MixerAudio::is_playing(int output) const {
  return output >= 0 && output < channels_ && Mix_Playing(output) != 0;
}

Mix_Music* MixerAudio::music(const std::string& clip) {
  auto it = music_.find(clip);
  if (it != music_.end()) return it->second;
  // Music prefers OGG and falls back to WAV, the reverse of chunk().
  std::string file = asset_file(clip, ".ogg");
  if (file.empty()) file = asset_file(clip, ".wav");
  Mix_Music* m = file.empty() ? nullptr : Mix_LoadMUS(file.c_str());
  if (!m && reported_.insert(clip).second) Log::error("Music not found: " + clip);
  if (m) music_[clip] = m;
  return m;
}

void MixerAudio::play_music(const std::string& clip, float volume, bool loop) {
  Mix_HaltMusic();
  Mix_Music* m = music(clip);
  if (!m) return;
  set_music_volume(volume);
  // -1 loops for ever; SDL_mixer reads 1 as "once" in every version.
  Mix_PlayMusic(m, loop ? -1 : 1);
}

void MixerAudio::set_music_volume(float volume) {
  Mix_VolumeMusic(static_cast<int>(SDL_clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void MixerAudio::pause_music(bool paused) {
  if (paused) {
    Mix_PauseMusic();
  } else {
    Mix_ResumeMusic();
  }
}

void MixerAudio::stop_music() {
  Mix_HaltMusic();
}

bool MixerAudio::music_playing() const {
  // SDL_mixer counts paused music as playing, so this stays true during a pause.
  return Mix_PlayingMusic() != 0;
}

}  // namespace engine
