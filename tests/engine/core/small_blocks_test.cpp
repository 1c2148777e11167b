#include "engine/core/small_blocks.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

using engine::detail::SmallBlocks;

// What a component may ask of its memory: the heap's own alignment.
constexpr std::size_t kAlign = __STDCPP_DEFAULT_NEW_ALIGNMENT__ < SmallBlocks::kGrain
                                   ? __STDCPP_DEFAULT_NEW_ALIGNMENT__
                                   : SmallBlocks::kGrain;

// Blocks of every size up to past the largest kept, several of each, taken while others are
// held and given back: each is aligned, has room for its whole size and overlaps no other,
// also once the blocks given back are handed out again.
TEST(SmallBlocks, BlocksOfEverySizeAreAlignedWholeAndApart) {
  std::vector<std::pair<unsigned char*, std::size_t>> held;
  auto take_all = [&held] {
    for (std::size_t size = 1; size <= SmallBlocks::kLargest + 40; size += 7)
      for (int copy = 0; copy < 3; ++copy) {
        auto* b = static_cast<unsigned char*>(SmallBlocks::take(size));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % kAlign, 0u) << size;
        std::memset(b, static_cast<int>(held.size() & 0xFF), size);
        held.emplace_back(b, size);
      }
  };
  auto check_and_give_back = [&held](std::size_t every) {
    std::vector<std::pair<unsigned char*, std::size_t>> kept;
    for (std::size_t i = 0; i < held.size(); ++i) {
      const auto [b, size] = held[i];
      for (std::size_t k = 0; k < size; ++k)
        ASSERT_EQ(b[k], static_cast<unsigned char>(i & 0xFF)) << "block " << i << " of " << size;
      if (i % every == 0)
        SmallBlocks::give_back(b, size);
      else
        kept.emplace_back(b, size);
    }
    held = std::move(kept);
    // Marked again by their new places, so that a block handed out twice shows.
    for (std::size_t i = 0; i < held.size(); ++i)
      std::memset(held[i].first, static_cast<int>(i & 0xFF), held[i].second);
  };
  take_all();
  check_and_give_back(2);  // half of them back, the rest still held
  take_all();
  check_and_give_back(1);  // all back
}

}  // namespace
