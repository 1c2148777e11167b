/*
 * Checks that the box keeps the old text's last line, then a line break, then the new values with
 * a space after each: p, q, r on three lines followed by 0.1 and -3 leaves r above "0.1 -3 ".
 */
#include "game/battle/data_box_text.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(DataBoxText, KeepsThePreviousLineAboveTheNewOne) {
  struct Case {
    const char* old_text;
    std::vector<DataBoxValue> values;
    const char* expected;
  };
  const Case cases[] = {
      {"x\ny", {"a", 1}, "y\na 1 "},
      {"Data:\n", {"hit", 2.5, true}, "\nhit 2.5 True "},  // a trailing break: nothing kept
      {"only", {}, "only\n"},
      {"", {nullptr, "b", static_cast<const char*>(nullptr)}, "\n b  "},  // absent is empty
      {"p\nq\nr", {0.1f, -3}, "r\n0.1 -3 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.old_text);
    EXPECT_EQ(next_data_box_text(c.old_text, c.values), c.expected);
  }
}

}  // namespace
}  // namespace game
