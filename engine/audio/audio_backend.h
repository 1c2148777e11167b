#pragma once

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// What a clip is, so that the player can set music and effects apart.
enum class SoundKind { Effects, Music };

// The player's volumes per kind of sound (0 to 1) and the mute over both.
struct SoundLevels {
  float music = 1;
  float effects = 1;
  bool muted = false;

  // The factor a clip of this kind plays at: its volume kept within 0 to 1, 0 while muted.
  float gain(SoundKind kind) const;
  bool operator==(const SoundLevels&) const = default;
};

// Values kept per audio output, in one list sorted by output: outputs come and go with the
// objects that play them, and the list keeps its room, so that a scene's outputs are kept
// without allocating once it has held as many.
template <class T>
class OutputTable {
 public:
  explicit OutputTable(size_t room = 1024) { items_.reserve(room); }
  T& operator[](int output) {
    auto it = lower_bound(output);
    if (it == items_.end() || it->first != output) it = items_.insert(it, {output, T{}});
    return it->second;
  }
  const T* find(int output) const {
    auto it = std::lower_bound(items_.begin(), items_.end(), output,
                               [](const auto& item, int o) { return item.first < o; });
    return it != items_.end() && it->first == output ? &it->second : nullptr;
  }
  void erase(int output) {
    auto it = lower_bound(output);
    if (it != items_.end() && it->first == output) items_.erase(it);
  }
  void clear() { items_.clear(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  auto lower_bound(int output) {
    return std::lower_bound(items_.begin(), items_.end(), output,
                            [](const auto& item, int o) { return item.first < o; });
  }
  std::vector<std::pair<int, T>> items_;
};

// Where sound goes. Each audio output (one per AudioSource) gets its own id; playing a clip
// on an output stops what that output played, and outputs play at the same time.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual int open_output() = 0;
  virtual void close_output(int output) = 0;
  // `clip` is a resource path such as "sounds/Shoot".
  virtual void play(int output, const std::string& clip, float volume) = 0;
  // Changes the volume of what the output plays now.
  virtual void set_volume(int output, float volume) = 0;
  virtual void stop(int output) = 0;
  virtual bool is_playing(int output) const = 0;

  // Music: one piece at a time, beside the outputs, looping or played once. A new piece
  // replaces the last; `volume` applies at once, also while paused.
  virtual void play_music(const std::string& clip, float volume, bool loop) = 0;
  virtual void set_music_volume(float volume) = 0;
  virtual void pause_music(bool paused) = 0;
  virtual void stop_music() = 0;
  // Whether a piece plays or stands paused; false once a piece played once has ended.
  virtual bool music_playing() const = 0;
};

// No sound device: remembers what was played, for tests and headless runs. It keeps the
// latest plays only (a test looks at what its own frames played): at kMaxKept the older half
// goes, so that a long run without a sound device does not grow. An output's volume is
// forgotten when the output is closed.
class SilentAudio : public AudioBackend {
 public:
  // A play names its clip once: the back end keeps each clip's path for as long as it lives,
  // so that remembering a play makes nothing new.
  struct Play {
    std::string_view clip;
    int output;
    bool operator==(const Play&) const = default;
  };
  static constexpr size_t kMaxKept = 2000;

  SilentAudio() { plays_.reserve(kMaxKept); }

  int open_output() override { return next_output_++; }
  void close_output(int output) override { volumes_.erase(output); }
  void play(int output, const std::string& clip, float volume) override;
  void set_volume(int output, float volume) override { volumes_[output] = volume; }
  void stop(int) override {}
  bool is_playing(int) const override { return false; }

  // The piece asked for last (empty clip when none or stopped) and how many were started.
  struct Music {
    std::string clip;
    float volume = 0;
    bool loop = false, paused = false;
    int started = 0;
  };
  void play_music(const std::string& clip, float volume, bool loop) override {
    music_ = {clip, volume, loop, false, music_.started + 1};
  }
  void set_music_volume(float volume) override { music_.volume = volume; }
  void pause_music(bool paused) override { music_.paused = paused && !music_.clip.empty(); }
  void stop_music() override { music_ = {"", 0, false, false, music_.started}; }
  bool music_playing() const override { return !music_.clip.empty(); }
  const Music& music() const { return music_; }

  const std::vector<Play>& plays() const { return plays_; }
  // The volume an open output was last played at or set to; -1 for one never played or
  // closed.
  float volume(int output) const {
    const float* v = volumes_.find(output);
    return v ? *v : -1;
  }
  void clear() { plays_.clear(); }

 private:
  int next_output_ = 0;
  Music music_;
  std::vector<Play> plays_;
  std::set<std::string, std::less<>> clips_;
  OutputTable<float> volumes_;
};

// The process's audio back end. Silent until something installs another; the windowed
// program installs the SDL_mixer one.
class Audio {
 public:
  static AudioBackend& backend();
  // Takes ownership; null puts a fresh silent back end in place. The sound levels stay.
  static void set_backend(std::unique_ptr<AudioBackend> backend);
  // The silent back end in use, or null when another one is installed.
  static SilentAudio* silent();

  static const SoundLevels& levels();
  // Outputs that play now follow at once, each at its own volume times its kind's gain.
  static void set_levels(const SoundLevels& levels);

  // How audio sources play: the back end gets `volume` times the kind's gain, and the output
  // is remembered so that a change of levels reaches it while it plays.
  static void play(int output, const std::string& clip, float volume, SoundKind kind);
  static void close_output(int output);

  // The music, at `volume` times the music gain. Asked for again while it loops, a looping
  // piece goes on where it is (and plays again if it was paused), so scenes that share one
  // keep it going; a piece played once starts again.
  static void play_music(const std::string& clip, float volume = 1, bool loop = true);
  static void stop_music();
  // Holds the music where it is, or lets it go on; nothing while none plays.
  static void pause_music(bool paused);
  // The piece asked for last ("" after stop_music()), and whether it is held.
  static const std::string& music();
  static bool music_paused();
  // Where the music's files come after the game has started (a web page fetches them once
  // the first screen is up): a piece whose file is not there yet waits, silently, until
  // music_arrived() says that files came, and then plays as it was asked for.
  static void set_music_arrives_later(bool later);
  static void music_arrived();
};

}  // namespace engine
