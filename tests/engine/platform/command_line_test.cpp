/*
 * Feeds argument lists straight to parse_command_line and checks what it hands back: an ok flag,
 * the parsed options, and an error text when a list is refused. Accepted lists are compared option
 * by option, refused ones by a piece of the message. The lists carry no program name, so their
 * first element is already parsed as an option. The help text is checked separately, for the
 * option names together with their value placeholders.
 */
#include "engine/platform/command_line.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CommandLineTest, DefaultsWithoutOptions) {
  const CommandLineResult r = parse_command_line({});
  ASSERT_TRUE(r.ok);
  // Optional fields stay unset rather than taking a default value, so a caller can tell a seed
  // that was not given from a seed of 0.
  EXPECT_FALSE(r.options.scene.has_value());  // the game names its first
  EXPECT_FALSE(r.options.dev);
  EXPECT_FALSE(r.options.headless);
  EXPECT_FALSE(r.options.seed.has_value());
  EXPECT_FALSE(r.options.data_dir.has_value());
}

TEST(CommandLineTest, ReadsEveryOption) {
  // Both spellings of a value are mixed here: "--seed 42" as two arguments and "--seconds=2.5" as
  // one. --help neither ends the parse nor clears the other options. --frames comes with
  // --headless, and --screenshot with --after, because the table below shows them refused when
  // alone.
  const CommandLineResult r =
      parse_command_line({"--data-dir", "/tmp/u", "--assets=/tmp/a", "--scene", "Levels", "--dev",
                          "--seed", "42", "--headless", "--frames", "120", "--seconds=2.5",
                          "--screenshot", "shot.png", "--after", "1", "--help"});
  ASSERT_TRUE(r.ok) << r.error;
  const CommandLineOptions& o = r.options;
  EXPECT_EQ(o.data_dir, "/tmp/u");
  EXPECT_EQ(o.assets, "/tmp/a");
  EXPECT_EQ(o.scene, "Levels");
  EXPECT_TRUE(o.dev);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.screenshot, "shot.png");
  EXPECT_EQ(o.after, 1.0);
  EXPECT_TRUE(o.help);
}

TEST(CommandLineTest, RejectsWithAMessageNamingTheOption) {
  // Each message is searched for inside the error, so a row may give just a part of it. Rows that
  // test a bad frame count or duration include --headless, which leaves the value itself as the
  // thing to complain about. 4294967296 is 2^32, one more than a 32-bit unsigned seed can hold.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--bogus"}, "unknown option: --bogus"},
      {{"level"}, "unknown option: level"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "-1"}, "--seed needs a whole number"},
      {{"--seed", "4294967296"}, "--seed needs a whole number"},
      {{"--seed", "12x"}, "--seed needs a whole number"},
      {{"--headless", "--frames", "ten"}, "--frames needs a whole number"},
      {{"--headless", "--seconds", "nan"}, "--seconds needs a number"},
      {{"--headless", "--seconds", "-3"}, "--seconds needs a number"},
      // A day of game time at most: a typo is no run that never ends.
      {{"--headless", "--seconds", "1e300"},
       "--seconds needs a number of seconds from 0 to 86400 (a day), not \"1e300\""},
      {{"--headless", "--seconds", "86400.5"}, "--seconds needs a number of seconds from 0"},
      {{"--headless", "--frames", "5184001"},
       "--frames needs a whole number of frames from 0 to 5184000 (a day), not \"5184001\""},
      {{"--screenshot", "a.png", "--after", "1e9"}, "--after needs a number of seconds from 0"},
      {{"--frames", "10"}, "only with --headless"},
      {{"--screenshot", "a.png"}, "--screenshot needs --after"},
      {{"--after", "2"}, "--after works only with --screenshot"},
      {{"--dev=1"}, "--dev takes no value"},
      {{"--data-dir="}, "--data-dir needs a non-empty DIR"},
      {{"--check-levels"}, "unknown option: --check-levels"},  // the game's, not the engine's
  };
  for (const auto& c : cases) {
    const CommandLineResult r = parse_command_line(c.args);
    EXPECT_FALSE(r.ok) << c.message;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
  }
  // The longest runs allowed are runs.
  EXPECT_TRUE(parse_command_line({"--headless", "--seconds", "86400"}));
  // 5184000 frames are 86400 seconds at 60 frames a second, so both limits describe the same day;
  // 5184001 is refused above.
  EXPECT_TRUE(parse_command_line({"--headless", "--frames", "5184000"}));
}

TEST(CommandLineTest, HelpListsEveryOption) {
  const std::string help = command_line_help("gridfleet");
  for (const char* option :
       {"--data-dir DIR", "--assets DIR", "--scene NAME", "--dev", "--seed N", "--headless",
        "--frames N", "--seconds S", "--screenshot FILE", "--after S", "--help"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace engine
