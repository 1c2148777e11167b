#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_backend.h"
#include "engine/audio/mixer_audio.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "tests/support/error_lines.h"

namespace engine {
namespace {

class Music : public ::testing::Test {
 protected:
  void SetUp() override {
    Audio::set_backend(nullptr);
    Audio::set_levels({});
  }
  void TearDown() override {
    Audio::set_backend(nullptr);
    Audio::set_levels({});
  }
  const SilentAudio::Music& heard() { return Audio::silent()->music(); }
};

TEST_F(Music, PlaysAtItsVolumeTimesTheMusicGainAndFollowsTheLevelsAndTheMuteAtOnce) {
  Audio::set_levels({0.5f, 1, false});
  Audio::play_music("sounds/Music_menu", 0.8f);
  EXPECT_EQ(heard().clip, "sounds/Music_menu");
  EXPECT_TRUE(heard().loop);
  EXPECT_FLOAT_EQ(heard().volume, 0.4f);
  Audio::set_levels({0.25f, 1, false});
  EXPECT_FLOAT_EQ(heard().volume, 0.2f);
  Audio::set_levels({0.25f, 1, true});
  EXPECT_FLOAT_EQ(heard().volume, 0);
  EXPECT_EQ(heard().clip, "sounds/Music_menu");  // muted, it goes on: unmuting is heard at once
  Audio::set_levels({1, 0, false});              // the effects volume is not the music's
  EXPECT_FLOAT_EQ(heard().volume, 0.8f);
}

TEST_F(Music, TheSameLoopGoesOnAcrossScenesWhileAnotherPieceOrAStingerStartsAfresh) {
  Audio::play_music("sounds/Music_menu");
  Audio::play_music("sounds/Music_menu");
  EXPECT_EQ(heard().started, 1);
  Audio::play_music("sounds/Music_fight");
  EXPECT_EQ(heard().clip, "sounds/Music_fight");
  EXPECT_EQ(heard().started, 2);
  Audio::play_music("sounds/Stinger_win", 1, false);
  Audio::play_music("sounds/Stinger_win", 1, false);
  EXPECT_EQ(heard().started, 4);
  EXPECT_FALSE(heard().loop);
  // The loop asked for once more after the stinger starts again.
  Audio::play_music("sounds/Music_fight");
  EXPECT_EQ(heard().started, 5);
}

TEST_F(Music, PauseHoldsThePieceAndAskingForItAgainLetsItGoOn) {
  Audio::pause_music(true);  // nothing plays: nothing to hold
  EXPECT_FALSE(Audio::music_paused());
  Audio::play_music("sounds/Music_fight");
  Audio::pause_music(true);
  EXPECT_TRUE(Audio::music_paused());
  EXPECT_TRUE(heard().paused);
  Audio::pause_music(false);
  EXPECT_FALSE(heard().paused);
  Audio::pause_music(true);
  Audio::play_music("sounds/Music_fight");  // a restart of the fight: on where it was
  EXPECT_FALSE(heard().paused);
  EXPECT_EQ(heard().started, 1);
  Audio::stop_music();
  EXPECT_EQ(Audio::music(), "");
  EXPECT_FALSE(Audio::silent()->music_playing());
  Audio::pause_music(false);
  EXPECT_FALSE(Audio::music_paused());
}

// A web page fetches the music after the first screen: a piece asked for before its file is
// there waits, silently, and starts as asked once the file has come.
TEST_F(Music, APieceWhoseFileComesLaterWaitsForItAndThenPlaysAsAskedFor) {
  const auto dir = std::filesystem::temp_directory_path() / "gridfleet-music-later";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "sounds");
  const auto before = Resources::assets_dir();
  Resources::set_assets_dir(dir);
  Audio::set_music_arrives_later(true);
  Audio::set_levels({0.5f, 1, false});
  Audio::play_music("sounds/Menu");
  Audio::pause_music(true);  // the pause panel, say, before the file came
  Audio::play_music("sounds/Menu");
  EXPECT_EQ(heard().clip, "");
  EXPECT_EQ(Audio::music(), "sounds/Menu");
  Audio::music_arrived();  // another file came: this one still waits
  EXPECT_EQ(heard().started, 0);
  std::ofstream(dir / "sounds" / "Menu.ogg") << "OggS";
  Audio::music_arrived();
  EXPECT_EQ(heard().clip, "sounds/Menu");
  EXPECT_TRUE(heard().loop);
  EXPECT_FALSE(heard().paused);  // asked for again, it went on
  EXPECT_FLOAT_EQ(heard().volume, 0.5f);
  Audio::music_arrived();
  EXPECT_EQ(heard().started, 1);
  Audio::set_music_arrives_later(false);
  Resources::set_assets_dir(before);
  std::filesystem::remove_all(dir);
}

// The real SDL_mixer back end on SDL's dummy audio device, with the game's own music.
TEST(MixerMusic, LoopsPausesAndStopsAndAMissingPieceIsOneErrorLine) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto audio = MixerAudio::open();
  ASSERT_NE(audio, nullptr) << SDL_GetError();
  audio->play_music("sounds/Music_menu", 0.5f, true);
  EXPECT_TRUE(audio->music_playing());
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  audio->pause_music(true);
  EXPECT_TRUE(Mix_PausedMusic());
  EXPECT_TRUE(audio->music_playing());  // held, not ended
  audio->set_music_volume(0);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  audio->pause_music(false);
  EXPECT_FALSE(Mix_PausedMusic());
  audio->play_music("sounds/Stinger_win", 1, false);
  EXPECT_TRUE(audio->music_playing());
  audio->stop_music();
  EXPECT_FALSE(audio->music_playing());

  Log::clear();
  Log::set_quiet(true);
  test_support::expect_error("Music not found: sounds/NoSuchPiece");
  audio->play_music("sounds/Music_menu", 1, true);
  audio->play_music("sounds/NoSuchPiece", 1, true);
  audio->play_music("sounds/NoSuchPiece", 1, true);
  Log::set_quiet(false);
  EXPECT_FALSE(audio->music_playing());  // a missing piece still stops what played
  int reported = 0;
  for (const auto& line : Log::lines())
    reported += line.text == "Music not found: sounds/NoSuchPiece";
  EXPECT_EQ(reported, 1);
}

}  // namespace
}  // namespace engine
