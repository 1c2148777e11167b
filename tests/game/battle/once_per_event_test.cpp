/*
 * Feeds a condition to begins() frame by frame and checks that it answers true only where the
 * condition turns true, a true first frame included.
 */
#include "game/battle/once_per_event.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

TEST(OncePerEvent, ACueThatWouldRestartEveryFramePlaysOncePerEvent) {
  struct Case {
    std::vector<bool> holds;
    std::vector<bool> plays;
  };
  const Case cases[] = {
      {{true, true, true, true}, {true, false, false, false}},
      {{false, false, true, true}, {false, false, true, false}},
      // A new event (the ship rebuilt, then stripped again) plays again.
      {{true, true, false, true, true}, {true, false, false, true, false}},
  };
  for (const Case& c : cases) {
    // Fresh for each case, since the answer depends on earlier calls: the second case ends on
    // true, which would silence the third's opening true.
    OncePerEvent once;
    std::vector<bool> plays;
    for (bool h : c.holds)
      plays.push_back(once.begins(h));
    EXPECT_EQ(plays, c.plays);
  }
}

}  // namespace
}  // namespace game
