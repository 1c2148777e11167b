#include "game/persistence/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "tests/game/fresh_game_test.h"
#include "tests/support/error_lines.h"

namespace game {
namespace {

using engine::Log;

Settings with(int speed, int music, int effects, bool mute, bool shake = true,
              bool vibration = true) {
  return Settings{speed, music, effects, mute, shake, vibration};
}

TEST(SettingsText, ReadsWhatItCanAndNamesWhatItCannot) {
  const Settings defaults;
  struct Case {
    const char* text;
    Settings expected;
    const char* problem;  // "" when the text is sound
  };
  const Case cases[] = {
      {"", defaults, ""},
      {"fight_speed=3\nmusic_volume=0\neffects_volume=55\nmute=1\n", with(3, 0, 55, true), ""},
      // Written by hand on another system: blanks, CRLF, comments, no final newline.
      {"# mine\r\n fight_speed = 2 \r\n\r\nmute=true", with(2, 80, 100, true), ""},
      {"mute=false\nmusic_volume=100", with(1, 100, 100, false), ""},
      // The feel of a fight; a file from before these were kept has them on.
      {"screen_shake=0\nvibration=false", with(1, 80, 100, false, false, false), ""},
      {"vibration=0\nmute=0", with(1, 80, 100, false, true, false), ""},
      {"screen_shake=off", defaults, "line 1: screen_shake=off"},
      // Out of range: only that value keeps its default.
      {"fight_speed=4\nmusic_volume=30", with(1, 30, 100, false), "line 1: fight_speed=4"},
      {"fight_speed=0", defaults, "line 1: fight_speed=0"},
      {"effects_volume=101\nmute=1", with(1, 80, 100, true), "line 1: effects_volume=101"},
      {"music_volume=-1", defaults, "line 1: music_volume=-1"},
      // Not a number, or a number with more after it.
      {"music_volume=loud", defaults, "line 1: music_volume=loud"},
      {"music_volume=50%", defaults, "line 1: music_volume=50%"},
      {"music_volume=", defaults, "line 1: music_volume="},
      {"mute=yes", defaults, "line 1: mute=yes"},
      {"fight_speed=99999999999999999999", defaults, "line 1: fight_speed=99999999999999999999"},
      {"volume=3\nmute=1", with(1, 80, 100, true), "line 1: volume=3"},
      {"\nfight_speed 2", defaults, "line 2 is not key=value"},
      // A binary file: control bytes are not shown, and only the first few lines are named.
      {"a\x01\nb\nc\nd\ne\n", defaults,
       "line 1 is not key=value; line 2 is not key=value; line 3 is not key=value; and 2 more"},
      {"x=\x02\x7f", defaults, "line 1: x=??"},
  };
  for (const Case& c : cases) {
    std::string problem = "unset";
    EXPECT_EQ(parse_settings(c.text, &problem), c.expected) << c.text;
    EXPECT_EQ(problem, c.problem) << c.text;
  }
}

TEST(SettingsText, WrittenTextReadsBackTheSame) {
  for (const Settings& s : {Settings{}, with(3, 0, 0, true), with(2, 100, 7, false, false, true),
                            with(1, 10, 20, false, true, false)}) {
    std::string problem;
    EXPECT_EQ(parse_settings(settings_text(s), &problem), s);
    EXPECT_EQ(problem, "");
  }
  EXPECT_EQ(settings_text(with(2, 40, 90, true, false, true)),
            "fight_speed=2\nmusic_volume=40\neffects_volume=90\nmute=1\nscreen_shake=0\n"
            "vibration=1\nhint_steer_done=0\nhint_prize_done=0\nhint_parts_done=0\n");
  Settings hints;
  hints.hint_steer_done = hints.hint_parts_done = true;
  EXPECT_EQ(parse_settings(settings_text(hints)), hints);
}

// A settings file from before the hints (or one they are missing from) shows them all;
// one that is damaged there keeps the rest.
TEST(SettingsText, HintsAreShownUntilDone) {
  const Settings old = parse_settings("fight_speed=2\nmute=1\n");
  EXPECT_FALSE(old.hint_steer_done || old.hint_prize_done || old.hint_parts_done);
  std::string problem;
  const Settings s = parse_settings("hint_steer_done=1\nhint_prize_done=maybe\nmute=1", &problem);
  EXPECT_TRUE(s.hint_steer_done);
  EXPECT_FALSE(s.hint_prize_done);
  EXPECT_TRUE(s.mute);
  EXPECT_EQ(problem, "line 2: hint_prize_done=maybe");
}

class SettingsFile : public testing_support::FreshGameTest {
 protected:
  std::string path() const { return (dir_ / "settings.txt").string(); }
  void write_file(const std::string& bytes) { std::ofstream(path(), std::ios::binary) << bytes; }
  std::string file_text() const {
    std::ifstream in(path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(SettingsFile, LivesBesideTheSaveFile) {
  EXPECT_EQ(settings_file_path(), path());
}

TEST_F(SettingsFile, AMissingFileGivesTheDefaultsAndOneLine) {
  EXPECT_EQ(settings(), Settings{});
  EXPECT_EQ(settings(), Settings{});  // read once, not on every use
  ASSERT_EQ(Log::lines().size(), 1u);
  EXPECT_EQ(Log::lines()[0].level, Log::Level::Info);
  EXPECT_EQ(Log::lines()[0].text, "No settings file yet, using the default settings: " + path());
  EXPECT_FALSE(std::filesystem::exists(path()));  // nothing is written until the player chooses
}

TEST_F(SettingsFile, ADamagedFileGivesDefaultsForWhatIsDamagedAndOneErrorLine) {
  using namespace std::string_literals;
  test_support::expect_error("Settings file " + path() + " is damaged (line 2");
  write_file("fight_speed=2\nmusic_volume=250\n\x00\x01garbage"s);
  test_support::expect_error("Settings file " + path() + " is damaged (line 2: music_volume=250");
  EXPECT_EQ(settings(), with(2, 80, 100, false));
  ASSERT_EQ(Log::lines().size(), 1u);
  EXPECT_EQ(Log::lines()[0].level, Log::Level::Error);
  EXPECT_EQ(Log::lines()[0].text,
            "Settings file " + path() +
                " is damaged (line 2: music_volume=250; line 3 is not key=value); using the "
                "defaults for what could not be read");
}

TEST_F(SettingsFile, FilesThatCannotBeSettingsGiveTheDefaults) {
  std::filesystem::create_directory(path());  // a folder where the file should be
  EXPECT_EQ(settings(), Settings{});
  EXPECT_EQ(Log::lines().size(), 1u);

  engine::Files::set_data_dir((dir_ / "big").string());
  test_support::expect_error(" is damaged (too large); using the default settings");
  std::ofstream(settings_file_path(), std::ios::binary) << "mute=1\n"
                                                        << std::string(100 * 1024, '#');
  test_support::expect_error("Settings file " + settings_file_path() +
                             " is damaged (too large); using the default settings");
  EXPECT_EQ(settings(), Settings{});
}

TEST_F(SettingsFile, SavedSettingsAreInUseAndReadBackAtTheNextStart) {
  EXPECT_EQ(settings(), Settings{});
  EXPECT_TRUE(save_settings(with(3, 20, 60, true, true, false)));
  EXPECT_EQ(settings(), with(3, 20, 60, true, true, false));
  EXPECT_EQ(file_text(),
            "fight_speed=3\nmusic_volume=20\neffects_volume=60\nmute=1\nscreen_shake=1\n"
            "vibration=0\nhint_steer_done=0\nhint_prize_done=0\nhint_parts_done=0\n");
  EXPECT_FALSE(std::filesystem::exists(path() + ".tmp"));

  // Out-of-range values from a caller are kept within range rather than written.
  EXPECT_TRUE(save_settings(with(7, -5, 180, false)));
  EXPECT_EQ(settings(), with(3, 0, 100, false));

  // The next start (another data folder and back makes the file be read again).
  engine::Files::set_data_dir((dir_ / "other").string());
  EXPECT_EQ(settings(), Settings{});
  engine::Files::set_data_dir(dir_.string());
  Log::clear();
  EXPECT_EQ(settings(), with(3, 0, 100, false));
  EXPECT_TRUE(Log::lines().empty());
}

TEST_F(SettingsFile, AFailedWriteKeepsTheOldFileAndSaysSo) {
  ASSERT_TRUE(save_settings(with(2, 50, 50, false)));
  // A folder in the way of the temporary file makes the write fail.
  std::filesystem::create_directory(path() + ".tmp");
  test_support::expect_error("Cannot save settings: ");
  EXPECT_FALSE(save_settings(with(3, 10, 10, true)));
  EXPECT_EQ(settings(), with(3, 10, 10, true));  // the game goes on with the choice
  EXPECT_EQ(file_text(), settings_text(with(2, 50, 50, false)));
  ASSERT_FALSE(Log::lines().empty());
  EXPECT_EQ(Log::lines().back().level, Log::Level::Error);
  EXPECT_EQ(Log::lines().back().text.rfind("Cannot save settings: ", 0), 0u);
}

}  // namespace
}  // namespace game
