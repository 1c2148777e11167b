/*
 * Tests the level checker on texts built in memory, then holds it against the loader the game
 * uses. One table breaks a rule per case and looks for the matching problem; the other feeds the
 * same text to both sides and compares their words. The loader reports through the log, which is
 * shared, so the second test empties it for each case and leaves it empty and no longer quiet at
 * the end.
 */
#include "game/rules/level_checker.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/rules/level_files.h"
#include "tests/support/error_lines.h"

namespace game {
namespace {

// Builds a level file in the writer's layout from {{row, column}, code} entries. Cells not named
// stay empty items, not blanks, so an untouched row is nine commas and a line end. Codes are not
// checked, which lets the tests plant bad ones; a row or column outside 0 to 9 would index past
// the vectors.
std::string level_text(std::vector<std::pair<std::pair<int, int>, std::string>> parts) {
  std::vector<std::vector<std::string>> rows(10, std::vector<std::string>(10));
  for (const auto& [cell, code] : parts)
    rows[cell.first][cell.second] = code;
  std::string text;
  for (const auto& r : rows) {
    // The comma goes before each item but the first, so ten items get nine commas and no stray
    // eleventh item.
    for (size_t x = 0; x < r.size(); ++x)
      text += (x ? "," : "") + r[x];
    text += "\n";
  }
  return text;
}

// Matches part of a problem, so a case can name just the words that matter and leave out the row
// and column.
bool mentions(const std::vector<std::string>& problems, const std::string& words) {
  for (const auto& p : problems)
    if (p.find(words) != std::string::npos) return true;
  return false;
}

TEST(LevelCheckerTest, WellFormedShipPasses) {
  EXPECT_TRUE(check_level_text(1, level_text({{{5, 4}, "O0^"}, {{4, 4}, "A0^"}})).empty());
  EXPECT_TRUE(
      check_level_text(9, level_text({{{5, 4}, "O0V"}, {{5, 3}, "S8>"}, {{0, 9}, "E2<"}})).empty());
}

TEST(LevelCheckerTest, EveryRuleHasItsProblem) {
  const std::string good = level_text({{{5, 4}, "O0^"}, {{4, 4}, "A0^"}});
  std::string crlf;
  for (char c : good)
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // A comma in front of the text adds an empty first item: row 0 then has eleven items while the
  // other rows keep ten.
  std::string long_row = good;
  long_row.insert(0, ",");

  // Each case starts from a ship that passes and breaks it in one place. Cutting the text after
  // its first line end leaves 9 rows, and adding nine commas with a line end makes an eleventh.
  const struct {
    int level;
    std::string text;
    const char* problem;
  } cases[] = {
      {3, crlf, "CR characters"},
      {3, good.substr(0, good.size() - 1), "does not end with a line terminator"},
      {3, good + ",,,,,,,,,\n", "has more than 10 rows"},
      {3, good + "\n", "empty lines after its last row"},
      {3, good.substr(good.find('\n') + 1), "has 9 rows"},
      {3, long_row, "row 0 has more than 10 items"},
      {3, level_text({{{5, 4}, "O0^"}, {{1, 1}, "X1^"}}), "\"X1^\" is not a part type"},
      {3, level_text({{{5, 4}, "O0^"}, {{1, 1}, "A5^"}}), "\"A5^\" is a level the part type"},
      {3, level_text({{{5, 4}, "O0^"}, {{1, 1}, "A1x"}}), "not a direction mark"},
      {3, level_text({{{5, 4}, "O0^"}, {{1, 1}, "   "}}), "three blanks"},
      {3, level_text({{{5, 4}, "O0^"}, {{1, 1}, "o0^"}}), "the player base"},
      {3, level_text({{{5, 4}, "O0^"}, {{1, 1}, "A1"}}), "not three characters"},
      {3, level_text({{{5, 4}, "O0^"}, {{1, 1}, "a1^"}}), "not a part type"},
      {3, level_text({{{5, 4}, "O0^"}, {{1, 1}, "O0^"}}), "2 enemy bases"},
      {3, level_text({{{1, 1}, "A0^"}}), "0 enemy bases"},
      {1, level_text({}), "holds no part"},
  };
  for (const auto& c : cases) {
    const auto problems = check_level_text(c.level, c.text);
    // Other problems may be reported as well: a text without parts also lacks its base. Only the
    // named one has to be among them.
    EXPECT_TRUE(mentions(problems, c.problem)) << c.problem;
    // rfind() with position 0 can match only at the start, so this asks that the problem begins
    // with the file's name.
    for (const auto& p : problems)
      EXPECT_EQ(p.rfind("levels/" + std::to_string(c.level) + ".txt: ", 0), 0u) << p;
  }
}

// The game's loaders and the checker refuse the same files with the same words; the checker
// alone also asks for the writer's exact layout, which the loaders do not need.
TEST(LevelCheckerTest, LoaderAndCheckerAgree) {
  const std::string good = level_text({{{5, 4}, "O0^"}, {{4, 4}, "A0^"}});
  std::string crlf;
  for (char c : good)
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const struct {
    const char* name;
    std::string text;
    bool loads;
    const char* problem;  // what the checker says; empty for a file it passes
  } cases[] = {
      {"good", good, true, ""},
      {"byte-order mark", "\xEF\xBB\xBF" + good, false,
       "row 0 column 0: \"\\xEF\\xBB\\xBF\" is not a part type"},
      {"unknown type", level_text({{{5, 4}, "O0^"}, {{1, 1}, "X9^"}}), false,
       "row 1 column 1: \"X9^\" is not a part type"},
      {"player base", level_text({{{5, 4}, "O0^"}, {{1, 1}, "o0^"}}), false,
       "row 1 column 1: \"o0^\" is the player base"},
      {"level the type lacks", level_text({{{5, 4}, "O0^"}, {{1, 1}, "D2^"}}), false,
       "row 1 column 1: \"D2^\" is a level the part type does not have"},
      {"no mark", level_text({{{5, 4}, "O0^"}, {{2, 3}, "A1"}}), false,
       "row 2 column 3: \"A1\" is not three characters long"},
      {"long item, shortened", level_text({{{5, 4}, "O0^"}, {{0, 0}, std::string(40, 'x')}}), false,
       "row 0 column 0: \"xxxxxxxxxxxxxxxx\"... is not three characters long"},
      {"three blanks", level_text({{{5, 4}, "O0^"}, {{1, 1}, "   "}}), false, "three blanks"},
      {"two enemy bases", level_text({{{5, 4}, "O0^"}, {{1, 1}, "O0>"}}), false,
       "has 2 enemy bases instead of 1"},
      {"no enemy base", level_text({{{1, 1}, "A0^"}}), false, "has 0 enemy bases instead of 1"},
      {"eleven rows", good + ",,,,,,,,,\n", false, "has more than 10 rows"},
      {"eleven items", "," + good, false, "row 0 has more than 10 items"},
      // Layouts the game reads as the writer means them.
      {"CR LF", crlf, true, "has CR characters"},
      {"no final line end", good.substr(0, good.size() - 1), true,
       "does not end with a line terminator"},
      {"empty line after the rows", good + "\n", true, "has empty lines after its last row"},
      {"short rows", good.substr(good.find('\n') + 1), true, "has 9 rows instead of 10"},
  };
  engine::Log::set_quiet(true);
  for (const auto& c : cases) {
    // Without this the lines of earlier cases would be compared with this case's problems further
    // down.
    engine::Log::clear();
    // A file the loader refuses is one error line, the checker's problem.
    if (!c.loads) test_support::expect_error(c.problem);
    // The name matches the level number given to the checker below, so both sides speak of the
    // same file.
    const bool loads = read_level_cells(c.text, "levels/3", true).has_value();
    EXPECT_EQ(loads, c.loads) << c.name;
    const auto problems = check_level_text(3, c.text);
    // The text after << is built only when the check fails, and here a failure means there is a
    // first problem to show.
    if (std::string(c.problem).empty()) {
      EXPECT_TRUE(problems.empty()) << c.name << ": " << problems.front();
    } else {
      EXPECT_TRUE(mentions(problems, c.problem)) << c.name << ": " << problems.front();
    }
    // Each line the loader logged is a problem the checker names, word for word.
    for (const auto& line : engine::Log::lines()) {
      // Cuts the loader's opening words, so "Level file levels/3 has more than 10 rows" becomes
      // "has more than 10 rows", which with the checker's own prefix must equal "levels/3.txt: has
      // more than 10 rows".
      const std::string said = line.text.substr(std::string("Level file levels/3 ").size());
      bool named = false;
      for (const auto& p : problems)
        named = named || p == "levels/3.txt: " + said;
      EXPECT_TRUE(named) << c.name << ": " << line.text;
    }
  }
  engine::Log::clear();
  engine::Log::set_quiet(false);
}

}  // namespace
}  // namespace game
