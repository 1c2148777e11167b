#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/audio/mixer_audio.h"
#include "engine/core/log.h"
#include "tests/support/error_lines.h"

namespace engine {
namespace {

// The real SDL_mixer back end on SDL's dummy audio device, with the game's own clips.
TEST(MixerAudio, OutputsPlayAtOnceAndAPlayRestartsOnlyItsOwnOutput) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto audio = MixerAudio::open();
  ASSERT_NE(audio, nullptr) << SDL_GetError();
  int gun = audio->open_output();
  int controller = audio->open_output();
  EXPECT_NE(gun, controller);
  audio->play(gun, "sounds/Shoot", 1);
  audio->play(controller, "sounds/ShipExplosion", 0.5f);
  EXPECT_TRUE(audio->is_playing(gun));
  EXPECT_TRUE(audio->is_playing(controller));
  audio->stop(gun);
  EXPECT_FALSE(audio->is_playing(gun));
  EXPECT_TRUE(audio->is_playing(controller));
  audio->play(gun, "sounds/Shoot", 1);
  EXPECT_TRUE(audio->is_playing(gun));
  // A closed output's channel is used again, and nothing plays on it.
  audio->close_output(gun);
  EXPECT_FALSE(audio->is_playing(gun));
  EXPECT_EQ(audio->open_output(), gun);

  Log::clear();
  Log::set_quiet(true);
  test_support::expect_error("Sound not found: sounds/NoSuchClip");
  test_support::expect_error("Refused resource path: ../../etc/passwd");
  test_support::expect_error("Sound not found: ../../etc/passwd");
  audio->play(controller, "sounds/NoSuchClip", 1);
  audio->play(controller, "sounds/NoSuchClip", 1);
  audio->play(controller, "../../etc/passwd", 1);
  Log::set_quiet(false);
  EXPECT_FALSE(audio->is_playing(controller));  // a missing clip still stops what played
  int reported = 0;
  for (const auto& line : Log::lines())
    reported += line.text == "Sound not found: sounds/NoSuchClip";
  EXPECT_EQ(reported, 1);
  // Outputs that were never opened are ignored.
  audio->play(999, "sounds/Shoot", 1);
  EXPECT_FALSE(audio->is_playing(999));
}

}  // namespace
}  // namespace engine
