/*
 * Draws integers and floats from one process-wide Mersenne Twister, randomly seeded on first use,
 * so each draw advances the same sequence.
 */
#include "engine/core/random.h"

#include <random>
#include <utility>

namespace engine {
namespace {

std::mt19937& generator() {
  static std::mt19937 g{std::random_device{}()};
  return g;
}

}  // namespace

void Random::seed(uint64_t seed) {
  generator().seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
}

int Random::range(int lo, int hi_inclusive) {
  if (lo > hi_inclusive) std::swap(lo, hi_inclusive);
  // 64-bit because the full int range spans 2^32. For a span of 6, limit is 4294967292, so the top
  // four draws are redrawn.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi_inclusive) - lo) + 1;
  // Rejection keeps every value equally likely.
  uint64_t limit = (uint64_t{1} << 32) / span * span;
  uint64_t u;
  do {
    u = generator()();
  } while (u >= limit);
  return static_cast<int>(lo + static_cast<int64_t>(u % span));
}

float Random::value() {
  constexpr uint32_t kMax = (1u << 24) - 1;
  return static_cast<float>(generator()() >> 8) / static_cast<float>(kMax);
}

float Random::range(float lo, float hi) {
  float t = value();
  // At t = 1 the sum could round away from hi.
  return t >= 1.0f ? hi : lo + (hi - lo) * t;
}

}  // namespace engine
