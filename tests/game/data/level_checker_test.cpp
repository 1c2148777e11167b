/*
 * Feeds level texts built in memory to check_level_text and reads the list of problems it returns.
 * A sound ship must give an empty list, and a broken text must give a problem containing an
 * expected phrase. The texts come from level_text, which writes a ten by ten grid, or from one
 * such grid damaged by hand.
 */
#include "game/data/level_checker.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Each part is {row, column} and its code, both counted from 0 to 9. Cells not named stay empty,
// so a row without parts is nine commas.
std::string level_text(std::vector<std::pair<std::pair<int, int>, std::string>> parts) {
  std::vector<std::vector<std::string>> rows(10, std::vector<std::string>(10));
  for (const auto& [cell, code] : parts)
    rows[cell.first][cell.second] = code;
  std::string text;
  for (const auto& r : rows) {
    for (size_t x = 0; x < r.size(); ++x)
      text += (x ? "," : "") + r[x];
    // The last row gets its newline too, which the checker demands.
    text += "\n";
  }
  return text;
}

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
  std::string long_row = good;
  // The extra comma puts an empty item before row 0, giving it 11 items.
  long_row.insert(0, ",");

  const struct {
    int level;
    std::string text;
    const char* problem;
  } cases[] = {
      {3, crlf, "CR characters"},
      {3, good.substr(0, good.size() - 1), "does not end with a line terminator"},
      {3, good + ",,,,,,,,,\n", "has 11 rows"},
      {3, good.substr(good.find('\n') + 1), "has 9 rows"},
      {3, long_row, "row 0 has 11 items"},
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
    EXPECT_TRUE(mentions(problems, c.problem)) << c.problem;
    // Searching backwards from position 0 can only match at the start, so this tests the prefix.
    for (const auto& p : problems)
      EXPECT_EQ(p.rfind("levels/" + std::to_string(c.level) + ".txt: ", 0), 0u) << p;
  }
}

}  // namespace
}  // namespace game
