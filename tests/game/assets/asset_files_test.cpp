// Every picture and sound the game asks for is present and readable by the libraries the
// game uses, looked up the way the game looks them up.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/resources.h"
#include "game/rules/global_variables.h"

namespace {

namespace fs = std::filesystem;
using game::GlobalVariables;

const std::vector<std::string> kCues = {"PartExplosion", "ShipExplosion", "Shoot",  "LaserShot",
                                        "prise",         "DefenceHit",    "revive", "Error"};

// The music, and how long each lasts: loops of over a minute, stingers of a few seconds.
struct MusicPiece {
  std::string name;
  bool loops;
};
const std::vector<MusicPiece> kMusic = {
    {"Music_menu", true}, {"Music_fight", true}, {"Stinger_win", false}, {"Stinger_loss", false}};

// Pictures the scenes name besides the part pictures.
const std::vector<std::string> kScenePictures = {
    "Fireball_blue", "Fireball_red", "Laser_blue",
    "Laser_red",     "AntiLaser",    "LaserBlast",
    "Shield",        "Shield_laser", "Shield_laser_split",
    "HealthBar_Red", "HealthBar",    "Prise_frame",
    "Starfield",     "Panel",        "Button",
    "Button_level",  "Slot",         "Slot_storage",
    "Tile",          "Selection",    "Star_on",
    "Star_off",      "Lock",         "NewPart_unknown",
    "NewPart_saw",   "New"};

fs::path resource_file(const std::string& resource, const std::string& extension) {
  auto p = engine::Resources::path(resource, extension);
  return p ? *p : fs::path();
}

// Every part code of the catalogue: type key + level digit, for every level of every type.
std::vector<std::string> catalogue_part_codes() {
  GlobalVariables::restore_initial_state();
  std::vector<std::string> codes;
  for (const auto& [key, record] : GlobalVariables::ShipParts_attr)
    for (int level = 0; level < record.level_count(); ++level)
      codes.push_back(key + std::to_string(level));
  return codes;
}

// Share of pixels that are not fully transparent: a picture that renders as nothing (an
// element the rasteriser ignores, a broken path) comes out near zero.
double coverage(SDL_Surface* s) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return 0;
  long visible = 0;
  for (int y = 0; y < rgba->h; ++y) {
    auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      visible += row[x * 4 + 3] > 16 ? 1 : 0;
  }
  double share = static_cast<double>(visible) / (static_cast<double>(rgba->w) * rgba->h);
  SDL_FreeSurface(rgba);
  return share;
}

// Renders the file at game size (one grid cell is 80 to 100 pixels wide).
double rendered_coverage(const fs::path& file, std::string* error) {
  SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
  if (!rw) {
    *error = "cannot open";
    return -1;
  }
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 96, 96);
  SDL_RWclose(rw);
  if (!s) {
    *error = IMG_GetError();
    return -1;
  }
  double c = coverage(s);
  SDL_FreeSurface(s);
  return c;
}

std::string read_file(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(AssetPictures, EveryPartCodeOfTheCatalogueHasAPictureThatRenders) {
  std::vector<std::string> codes = catalogue_part_codes();
  // The catalogue holds 10 types with 1 + 1 + 2 + 9 + 3 + 1 + 5 + 5 + 2 + 1 levels.
  ASSERT_EQ(codes.size(), 30u);
  for (const std::string& code : codes) {
    fs::path file = resource_file("images/" + code, ".svg");
    ASSERT_TRUE(fs::exists(file)) << "no picture for part " << code << " at " << file;
    std::string error;
    double c = rendered_coverage(file, &error);
    EXPECT_GT(c, 0.25) << code << ": " << (c < 0 ? error : "almost nothing drawn");
  }
}

TEST(AssetPictures, EveryPictureFileRendersAndUsesOnlyWhatTheLoaderDraws) {
  fs::path dir = resource_file("images/README", ".md").parent_path();
  ASSERT_TRUE(fs::is_directory(dir));
  int count = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".svg") continue;
    ++count;
    std::string text = read_file(entry.path());
    // The game's rasteriser silently drops these; a picture relying on them looks wrong.
    for (const char* unsupported :
         {"<text", "<use", "<filter", "<clipPath", "<mask", "<style", "<image", "<pattern"})
      EXPECT_EQ(text.find(unsupported), std::string::npos)
          << entry.path().filename() << " uses " << unsupported;
    std::string error;
    double c = rendered_coverage(entry.path(), &error);
    EXPECT_GT(c, 0.002) << entry.path().filename() << ": "
                        << (c < 0 ? error : "renders as nothing");
  }
  EXPECT_GT(count, 30);
}

TEST(AssetPictures, ScenePicturesAndAnimationFramesArePresentAndListed) {
  std::string readme = read_file(resource_file("images/README", ".md"));
  std::vector<std::string> names = kScenePictures;
  // Frame animations are numbered from 0 without gaps; the battle plays them in order.
  for (const char* animation : {"Explosion_Purple", "Base_Fire"}) {
    int frames = 0;
    while (fs::exists(
        resource_file("images/" + std::string(animation) + "_" + std::to_string(frames), ".svg")))
      ++frames;
    EXPECT_GE(frames, 4) << animation << " needs several frames";
    for (int f = 0; f < frames; ++f)
      names.push_back(animation + ("_" + std::to_string(f)));
  }
  for (const std::string& code : catalogue_part_codes())
    names.push_back(code);
  for (const std::string& name : names) {
    EXPECT_TRUE(fs::exists(resource_file("images/" + name, ".svg"))) << name;
    EXPECT_NE(readme.find("`" + name + "`"), std::string::npos)
        << name << " is missing from images/README.md";
  }
}

struct WavInfo {
  int channels = 0, rate = 0, bits = 0;
  std::vector<std::int16_t> samples;
};

// Reads a PCM WAV file, trusting no size in it beyond the bytes actually present.
bool read_wav(const fs::path& p, WavInfo* out) {
  std::string d = read_file(p);
  auto u16 = [&](size_t at) {
    return static_cast<int>(static_cast<std::uint8_t>(d[at]) | static_cast<std::uint8_t>(d[at + 1])
                                                                   << 8);
  };
  auto u32 = [&](size_t at) {
    return static_cast<std::uint32_t>(u16(at)) | static_cast<std::uint32_t>(u16(at + 2)) << 16;
  };
  if (d.size() < 12 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) return false;
  size_t at = 12;
  bool have_format = false;
  while (at + 8 <= d.size()) {
    std::string id = d.substr(at, 4);
    size_t size = u32(at + 4);
    size_t body = at + 8;
    if (size > d.size() - body) return false;
    if (id == "fmt " && size >= 16) {
      if (u16(body) != 1) return false;  // PCM only
      out->channels = u16(body + 2);
      out->rate = static_cast<int>(u32(body + 4));
      out->bits = u16(body + 14);
      have_format = true;
    } else if (id == "data" && have_format && out->bits == 16) {
      for (size_t i = 0; i + 1 < size; i += 2)
        out->samples.push_back(static_cast<std::int16_t>(u16(body + i)));
      return true;
    }
    at = body + size + (size & 1);
  }
  return false;
}

// RMS of the loudest 50 ms as a phone speaker gives it: after a first-order high-pass at
// 250 Hz, since such a speaker gives little below that.
double loudest_window_rms(const WavInfo& w) {
  const double a = std::exp(-2 * 3.141592653589793 * 250.0 / w.rate);
  std::vector<double> heard(w.samples.size());
  double prev = 0, y = 0;
  for (size_t i = 0; i < w.samples.size(); ++i) {
    double x = w.samples[i] / 32768.0;
    y = a * (y + x - prev);
    prev = x;
    heard[i] = y;
  }
  size_t window = static_cast<size_t>(w.rate / 20);
  double sum = 0, best = 0;
  for (size_t i = 0; i < heard.size(); ++i) {
    sum += heard[i] * heard[i];
    if (i >= window) sum -= heard[i - window] * heard[i - window];
    best = std::max(best, sum);
  }
  return std::sqrt(best / static_cast<double>(window));
}

TEST(AssetSounds, EveryCueHasAShortCleanClipOfBalancedLoudness) {
  double quietest = 1, loudest = 0;
  for (const std::string& cue : kCues) {
    fs::path file = resource_file("sounds/" + cue, ".wav");
    ASSERT_TRUE(fs::exists(file)) << "no clip for cue " << cue;
    WavInfo w;
    ASSERT_TRUE(read_wav(file, &w)) << cue << ": not a 16-bit PCM WAV file";
    EXPECT_EQ(w.channels, 1) << cue;
    EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << cue << ": " << w.rate << " Hz";
    double seconds = static_cast<double>(w.samples.size()) / w.rate;
    EXPECT_GT(seconds, 0.05) << cue;
    EXPECT_LT(seconds, 2.0) << cue;
    int peak = 0;
    for (std::int16_t s : w.samples)
      peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 32700) << cue << " clips";
    // No click at either end.
    EXPECT_LT(std::abs(w.samples.front()), 300) << cue;
    EXPECT_LT(std::abs(w.samples.back()), 300) << cue;
    double rms = loudest_window_rms(w);
    quietest = std::min(quietest, rms);
    loudest = std::max(loudest, rms);
  }
  // Within 6 dB of each other: no cue drowns the others or gets lost under them.
  EXPECT_LT(loudest / quietest, 2.0) << "loudest " << loudest << ", quietest " << quietest;
}

TEST(AssetSounds, EveryClipLoadsThroughTheMixer) {
  if (!SDL_getenv("SDL_AUDIODRIVER")) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_EQ(Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 1, 1024), 0) << Mix_GetError();
  for (const std::string& cue : kCues) {
    fs::path file = resource_file("sounds/" + cue, ".wav");
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    EXPECT_NE(chunk, nullptr) << cue << ": " << Mix_GetError();
    if (chunk) {
      EXPECT_GT(chunk->alen, 0u) << cue;
      Mix_FreeChunk(chunk);
    }
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Decoded as the mixer plays them (one channel, 22050 Hz, 16 bits): loops last over a minute
// and their last sample runs into their first without a jump; stingers are short; both sit
// well below full scale; the README lists every file.
TEST(AssetSounds, EveryMusicPieceDecodesToItsLengthAndLoopsWithoutASeam) {
  if (!SDL_getenv("SDL_AUDIODRIVER")) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
  const std::string readme = read_file(resource_file("sounds/README", ".md"));
  for (const MusicPiece& piece : kMusic) {
    fs::path file = resource_file("sounds/" + piece.name, ".ogg");
    ASSERT_TRUE(fs::exists(file)) << piece.name;
    EXPECT_NE(readme.find("| " + piece.name + ".ogg |"), std::string::npos) << piece.name;
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    ASSERT_NE(chunk, nullptr) << piece.name << ": " << Mix_GetError();
    const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    const size_t count = chunk->alen / 2;
    const double seconds = static_cast<double>(count) / 22050;
    int peak = 0, largest_step = 0;
    for (size_t i = 0; i < count; ++i) {
      peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
      if (i > 0) largest_step = std::max(largest_step, std::abs(samples[i] - samples[i - 1]));
    }
    EXPECT_LT(peak, 32000) << piece.name << " clips";
    if (piece.loops) {
      EXPECT_GE(seconds, 60) << piece.name;
      EXPECT_LT(seconds, 120) << piece.name;
      EXPECT_LE(std::abs(samples[0] - samples[count - 1]), largest_step / 2)
          << piece.name << " jumps where it loops";
    } else {
      EXPECT_GT(seconds, 1) << piece.name;
      EXPECT_LT(seconds, 5) << piece.name;
    }
    Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
