/*
 * Checks that vibrations reach the installed backend with their strength limited to 1, and that
 * those with no strength or no duration are not counted. The backend is static state: passing null
 * installs a silent one that records calls, which is also how the test ends.
 */
#include "engine/platform/haptics.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Haptics, PassesVibrationsOnWithinRangeAndSkipsEmptyOnes) {
  Haptics::set_backend(nullptr);
  SilentHaptics* silent = Haptics::silent();
  ASSERT_NE(silent, nullptr);
  Haptics::vibrate(0.5f, 40);
  Haptics::vibrate(3, 120);  // kept within full strength
  EXPECT_EQ(silent->count(), 2);
  EXPECT_FLOAT_EQ(silent->last_strength(), 1);
  EXPECT_EQ(silent->last_milliseconds(), 120);
  Haptics::vibrate(0, 100);
  Haptics::vibrate(1, 0);
  EXPECT_EQ(silent->count(), 2);

  // The counter lives outside the backend, because ownership moves to Haptics with the unique_ptr.
  struct Counting : HapticsBackend {
    int* calls;
    explicit Counting(int* c) : calls(c) {}
    void vibrate(float, int) override { ++*calls; }
  };
  int calls = 0;
  Haptics::set_backend(std::make_unique<Counting>(&calls));
  EXPECT_EQ(Haptics::silent(), nullptr);
  Haptics::vibrate(1, 30);
  EXPECT_EQ(calls, 1);
  Haptics::set_backend(nullptr);
  // The new silent backend starts from zero; the two earlier vibrations are not carried over.
  EXPECT_EQ(Haptics::silent()->count(), 0);
}

}  // namespace
}  // namespace engine
