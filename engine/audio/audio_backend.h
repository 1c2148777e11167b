#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Where sound goes. Each audio output (one per AudioSource) gets its own id; playing a clip
// on an output stops what that output played, and outputs play at the same time.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual int open_output() = 0;
  virtual void close_output(int output) = 0;
  // `clip` is a resource path such as "sounds/Shoot".
  virtual void play(int output, const std::string& clip, float volume) = 0;
  virtual void stop(int output) = 0;
  virtual bool is_playing(int output) const = 0;
};

// No sound device: remembers every play, for tests and headless runs.
class SilentAudio : public AudioBackend {
 public:
  struct Play {
    std::string clip;
    int output;
    bool operator==(const Play&) const = default;
  };

  int open_output() override { return next_output_++; }
  void close_output(int) override {}
  void play(int output, const std::string& clip, float) override {
    plays_.push_back({clip, output});
  }
  void stop(int) override {}
  bool is_playing(int) const override { return false; }

  const std::vector<Play>& plays() const { return plays_; }
  void clear() { plays_.clear(); }

 private:
  int next_output_ = 0;
  std::vector<Play> plays_;
};

// The process's audio back end. Silent until something installs another; the windowed
// program installs the SDL_mixer one.
class Audio {
 public:
  static AudioBackend& backend();
  // Takes ownership; null puts a fresh silent back end in place.
  static void set_backend(std::unique_ptr<AudioBackend> backend);
  // The silent back end in use, or null when another one is installed.
  static SilentAudio* silent();
};

}  // namespace engine
