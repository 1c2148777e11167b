/*
 * Checks the static Random calls: whole-number ranges include both ends, floats keep to their
 * bounds, and a seed replays its sequence. The draws share one state, so each test seeds it first
 * and does not depend on which tests ran before.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/random.h"

namespace {

using engine::Random;

TEST(Random, WholeNumbersCoverTheRangeWithBothEnds) {
  Random::seed(42);
  std::map<int, int> seen;
  // 19800 draws over 99 values, enough that each value is expected about 200 times.
  for (int i = 0; i < 99 * 200; ++i)
    ++seen[Random::range(1, 99)];
  EXPECT_EQ(seen.size(), 99u);
  EXPECT_EQ(seen.begin()->first, 1);
  EXPECT_EQ(seen.rbegin()->first, 99);
  for (auto& [v, n] : seen)
    EXPECT_GT(n, 100) << v;  // about 200 each
  EXPECT_EQ(Random::range(7, 7), 7);
  int r = Random::range(5, 3);  // reversed bounds are read as 3..5
  EXPECT_GE(r, 3);
  EXPECT_LE(r, 5);
}

TEST(Random, FloatsStayWithinTheirBounds) {
  Random::seed(1);
  // Both start on the wrong side of the range, so the first draw replaces them.
  float lo = 10, hi = -10;
  for (int i = 0; i < 20000; ++i) {
    float f = Random::range(0.0f, 5.0f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 5.0f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
  }
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 4.99f);
}

TEST(Random, TheSameSeedReplaysTheSameNumbers) {
  // Mixes the whole-number and float forms, so the replay covers both drawing from one stream.
  auto draw = [] {
    std::vector<float> v;
    for (int i = 0; i < 50; ++i) {
      v.push_back(static_cast<float>(Random::range(1, 99)));
      v.push_back(Random::range(0.0f, 5.0f));
    }
    return v;
  };
  Random::seed(2024);
  auto a = draw();
  Random::seed(2024);
  EXPECT_EQ(draw(), a);
  Random::seed(2025);
  EXPECT_NE(draw(), a);
  // Fixed by the algorithm, not by the standard library's distributions, so a replayed seed
  // gives the same fight on every platform.
  Random::seed(7);
  std::vector<int> first;
  for (int i = 0; i < 5; ++i)
    first.push_back(Random::range(1, 99));
  EXPECT_EQ(first, (std::vector<int>{37, 59, 35, 21, 14}));
  // Follows the five draws above without a new seed, so it also depends on how far those moved the
  // state.
  EXPECT_FLOAT_EQ(Random::range(0.0f, 5.0f), 4.891115f);
}

}  // namespace
