// The main menu's sound and settings panel: volumes and mute, heard at once, screen shake and
// vibration, all kept in the settings file; and the menus' music.
#include <gtest/gtest.h>

#include "engine/audio/audio_backend.h"
#include "engine/core/application.h"
#include "engine/platform/files.h"
#include "engine/platform/haptics.h"
#include "frontend_test_support.h"
#include "game/persistence/settings_file.h"
#include "tests/support/error_lines.h"

namespace game {
namespace {

using namespace game::frontend_testing;

class SoundSettingsMenu : public FrontendTest {
 protected:
  // Parses the file's bytes afresh, so an expectation on the result proves that a press was
  // written out and not only held in memory.
  Settings on_disk() { return parse_settings(engine::Files::read(settings_file_path()).bytes); }
};

TEST_F(SoundSettingsMenu, VolumesAndMuteAreHeardAtOnceAndKept) {
  open("Main");
  EXPECT_FALSE(shown("sound_settings_ui"));
  press("BTN_sound");
  EXPECT_TRUE(shown("sound_settings_ui"));
  EXPECT_EQ(text("music_value"), "80%");
  EXPECT_EQ(text("effects_value"), "100%");

  // Each press moves a volume by 10 points: two take the music from 80 to 60, while the effects
  // stay at 100 on the way up and then drop to 90.
  press("BTN_music_down");
  press("BTN_music_down");
  press("BTN_effects_up");  // already at the top
  press("BTN_effects_down");
  EXPECT_EQ(text("music_value"), "60%");
  EXPECT_EQ(text("effects_value"), "90%");
  // The audio side holds volumes as fractions, so 60% on the panel is 0.6 here.
  EXPECT_FLOAT_EQ(engine::Audio::levels().music, 0.6f);
  EXPECT_FLOAT_EQ(engine::Audio::levels().effects, 0.9f);
  press("BTN_mute");
  EXPECT_TRUE(engine::Audio::levels().muted);
  EXPECT_EQ(find("BTN_mute")->find_child("Text")->get_component<engine::Text>()->text, "Sound off");
  EXPECT_EQ(find("BTN_sound")->find_child("Icon")->get_component<engine::Image>()->picture,
            "images/Icon_mute");
  const Settings kept = on_disk();
  EXPECT_EQ(kept.music_volume, 60);
  EXPECT_EQ(kept.effects_volume, 90);
  EXPECT_TRUE(kept.mute);

  // Down to nothing and no further.
  for (int i = 0; i < 12; ++i)
    press("BTN_music_down");
  // Six presses are enough to get from 60% to 0%; the other six show that the value stops there
  // and does not turn negative.
  EXPECT_EQ(text("music_value"), "0%");

  // The back key closes the panel; the game goes on.
  engine::Input::press_back();
  // The menu needs a frame to act on the back press before the panel is checked.
  frames(1);
  EXPECT_FALSE(shown("sound_settings_ui"));
  EXPECT_FALSE(engine::Application::quit_requested());

  // The next start shows and plays what was kept.
  engine::Audio::set_levels({});
  // The audio levels do not belong to a runtime and would outlive it. They were reset just above,
  // so the mute expected below must have been applied again by the new start.
  new_runtime();
  open("Main");
  EXPECT_TRUE(engine::Audio::levels().muted);
  EXPECT_EQ(text("music_value"), "0%");
  EXPECT_EQ(text("effects_value"), "90%");
}

TEST_F(SoundSettingsMenu, ShowHintsAgainBringsBackEveryHintAndKeepsTheRest) {
  Settings done = settings();
  // All hints start as done and the volume is moved off its default of 80, so that clearing the
  // hints can be told apart from resetting all the settings.
  done.hint_steer_done = done.hint_prize_done = done.hint_parts_done = true;
  done.music_volume = 30;
  save_settings(done);
  open("Main");
  press("BTN_sound");
  // Looks the button up on each call, so it gives the caption as it is now, not as it was when the
  // panel opened.
  auto caption = [this] {
    return find("BTN_show_hints")->find_child("Text")->get_component<engine::Text>()->text;
  };
  EXPECT_EQ(caption(), "Show hints again");
  press("BTN_show_hints");
  const Settings kept = on_disk();
  EXPECT_FALSE(kept.hint_steer_done || kept.hint_prize_done || kept.hint_parts_done);
  EXPECT_EQ(kept.music_volume, 30);
  EXPECT_EQ(caption(), "Hints will show again");
  // Opened again, the panel offers it again.
  press("BTN_sound_close");
  press("BTN_sound");
  EXPECT_EQ(caption(), "Show hints again");
}

TEST_F(SoundSettingsMenu, ScreenShakeAndVibrationTurnOffAndOnAndAreKept) {
  // With the backend set to null, buzzes go to the silent one, whose count is read below.
  engine::Haptics::set_backend(nullptr);
  open("Main");
  press("BTN_sound");
  auto caption = [&](const char* name) {
    return find(name)->find_child("Text")->get_component<engine::Text>()->text;
  };
  EXPECT_EQ(caption("BTN_screen_shake"), "Screen shake on");
  EXPECT_EQ(caption("BTN_vibration"), "Vibration on");
  press("BTN_screen_shake");
  press("BTN_vibration");
  EXPECT_EQ(caption("BTN_screen_shake"), "Screen shake off");
  EXPECT_EQ(caption("BTN_vibration"), "Vibration off");
  EXPECT_FALSE(on_disk().screen_shake);
  EXPECT_FALSE(on_disk().vibration);
  // Switching vibration off must not itself buzz.
  EXPECT_EQ(engine::Haptics::silent()->count(), 0);
  // Turned on again, the device gives a short buzz to show what it is.
  press("BTN_vibration");
  EXPECT_TRUE(on_disk().vibration);
  EXPECT_EQ(engine::Haptics::silent()->count(), 1);
}

TEST_F(SoundSettingsMenu, TheMenusShareOneLoopThatGoesOnFromSceneToScene) {
  // Music carries on between scenes and is shared by the whole process, so a loop left playing
  // would hide whether this menu starts its own.
  engine::Audio::stop_music();
  open("Main");
  EXPECT_EQ(engine::Audio::music(), "sounds/Music_menu");
  EXPECT_TRUE(engine::Audio::silent()->music().loop);
  // Kept as the base for the comparison after the loop, so starts made before this point do not
  // matter.
  const int started = engine::Audio::silent()->music().started;
  // "Levels" comes twice, so going back to a scene is covered as well as going on to a new one.
  for (const char* next : {"Levels", "ShipEditor", "Levels"}) {
    open(next);
    EXPECT_EQ(engine::Audio::music(), "sounds/Music_menu") << next;
  }
  EXPECT_EQ(engine::Audio::silent()->music().started, started) << "never started again";
  engine::Audio::stop_music();
}

TEST_F(SoundSettingsMenu, ADamagedSettingsFileGivesTheDefaultsAndALogLine) {
  test_support::expect_error("Settings file " + settings_file_path() + " is damaged");
  ASSERT_TRUE(engine::Files::write(settings_file_path(), std::string("\x01\x02garbage\xff\n", 12)));
  test_support::expect_error("Settings file " + settings_file_path() + " is damaged");
  open("Main");
  EXPECT_EQ(text("music_value"), "80%");
  EXPECT_EQ(text("effects_value"), "100%");
  EXPECT_FALSE(engine::Audio::levels().muted);
  // Counts the lines instead of looking for one, so that reporting the same damage twice would
  // fail the test.
  int damaged = 0;
  for (const engine::Log::Line& line : engine::Log::lines())
    if (line.text.find("is damaged") != std::string::npos) ++damaged;
  EXPECT_EQ(damaged, 1);
  // Leaves the shared audio levels at their defaults for whichever test runs next.
  engine::Audio::set_levels({});
}

}  // namespace
}  // namespace game
