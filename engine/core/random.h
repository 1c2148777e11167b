#pragma once

#include <cstdint>

namespace engine {

// Seedable random numbers. The draws are computed here rather than by the standard library's
// distributions so that a seed replays the same fight on every platform.
class Random {
 public:
  static void seed(uint64_t seed);
  // Whole number from lo to hi, both included, all equally likely.
  static int range(int lo, int hi_inclusive);
  // Float from lo to hi, both ends possible.
  static float range(float lo, float hi);
  // In [0, 1].
  static float value();
};

}  // namespace engine
