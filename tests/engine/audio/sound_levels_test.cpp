/*
 * Checks that what an output plays at is its source's own volume times the gain of its kind, both
 * when a play starts and when the levels change during it. The first test works on plain
 * SoundLevels values. The others build a scene with one music and one effects source, set levels
 * through the static Audio and read volumes back from the silent back end. Levels outlive a test,
 * so the fixture resets them before and after each one.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

TEST(SoundLevels, GainPerKindWithinRangeAndZeroWhileMuted) {
  struct Case {
    SoundLevels levels;
    float music, effects;
  };
  // The last row shows the clamp to 0..1: 1.5 gives 1 and -0.5 gives 0. Muting wins over the
  // stored gains without changing them.
  const Case cases[] = {
      {{}, 1, 1},
      {{0.25f, 0.75f, false}, 0.25f, 0.75f},
      {{0.25f, 0.75f, true}, 0, 0},
      {{1.5f, -0.5f, false}, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(c.levels.gain(SoundKind::Music), c.music);
    EXPECT_FLOAT_EQ(c.levels.gain(SoundKind::Effects), c.effects);
  }
}

class SoundLevelsOfSources : public ::testing::Test {
 protected:
  void SetUp() override {
    Audio::set_backend(nullptr);
    Audio::set_levels({});
    runtime_.register_scene("s", [](Scene& s) {
      auto* music = s.create_object("Music")->add_component<AudioSource>("sounds/Menu");
      music->kind = SoundKind::Music;
      music->volume = 0.5f;
      // Keeps the default kind and volume, which the tests below rely on being Effects and 1.
      s.create_object("Gun")->add_component<AudioSource>("sounds/Shoot");
    });
    runtime_.load_scene("s");
    // The scene owns both components, so gun_ must not be used once its object has been destroyed
    // and the frame has ended.
    music_ = runtime_.current_scene().find("Music")->get_component<AudioSource>();
    gun_ = runtime_.current_scene().find("Gun")->get_component<AudioSource>();
  }
  void TearDown() override { Audio::set_levels({}); }

  float volume(AudioSource* source) { return Audio::silent()->volume(source->output()); }

  Runtime runtime_;
  AudioSource* music_ = nullptr;
  AudioSource* gun_ = nullptr;
};

TEST_F(SoundLevelsOfSources, PlayAtTheirOwnVolumeTimesTheirKindsGain) {
  Audio::set_levels({0.5f, 0.2f, false});
  music_->play();
  gun_->play();
  EXPECT_FLOAT_EQ(volume(music_), 0.25f);
  EXPECT_FLOAT_EQ(volume(gun_), 0.2f);
}

TEST_F(SoundLevelsOfSources, WhatPlaysNowFollowsAChangeAndTheMute) {
  music_->play();
  gun_->play();
  // Nothing is played again here: the open outputs are set anew, the music to 0.5 * 0.4 = 0.2.
  Audio::set_levels({0.4f, 1, false});
  EXPECT_FLOAT_EQ(volume(music_), 0.2f);
  EXPECT_FLOAT_EQ(volume(gun_), 1);
  Audio::set_levels({0.4f, 1, true});
  EXPECT_FLOAT_EQ(volume(music_), 0);
  EXPECT_FLOAT_EQ(volume(gun_), 0);
  Audio::set_levels({0.4f, 0.6f, false});  // unmuted: back to the chosen volumes
  EXPECT_FLOAT_EQ(volume(music_), 0.2f);
  EXPECT_FLOAT_EQ(volume(gun_), 0.6f);
  // A muted play still plays (silently), so unmuting is heard at once.
  Audio::set_levels({1, 1, true});
  gun_->play("sounds/Error");
  EXPECT_EQ(Audio::silent()->plays().back().clip, "sounds/Error");
  EXPECT_FLOAT_EQ(volume(gun_), 0);
}

TEST_F(SoundLevelsOfSources, ClosedOutputsAreLeftAloneAndANewBackEndKeepsTheLevels) {
  gun_->play();
  // Saved now, because the source is gone after the next frame.
  const int gun_output = gun_->output();
  runtime_.current_scene().destroy(gun_->object());
  runtime_.run_frame(1.0f / 60);
  Audio::set_levels({1, 0.3f, false});
  // Forgotten when closed, and not set again by the change.
  EXPECT_FLOAT_EQ(Audio::silent()->volume(gun_output), -1);

  Audio::set_backend(nullptr);
  EXPECT_FLOAT_EQ(Audio::levels().effects, 0.3f);
  music_->play();
  EXPECT_FLOAT_EQ(volume(music_), 0.5f);
}

}  // namespace
}  // namespace engine
