#include "engine/core/small_blocks.h"

#include <atomic>

#if defined(__SANITIZE_ADDRESS__)
#define GRIDFLEET_BLOCKS_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GRIDFLEET_BLOCKS_FROM_HEAP 1
#endif
#endif

namespace engine::detail {
namespace {

constexpr std::size_t kSizes = SmallBlocks::kLargest / SmallBlocks::kGrain;
// A slab holds this many bytes of blocks of one size (at least one block).
constexpr std::size_t kSlabBytes = 8192;

// Of each size: the blocks given back, and the rest of the last slab, not yet handed out.
// Nothing here needs destroying, so blocks may be given back while the process ends.
struct Lists {
  void* free[kSizes] = {};
  char* next[kSizes] = {};
  char* end[kSizes] = {};
  std::atomic_flag busy;
};
constinit Lists g_lists;

class Lock {
 public:
  explicit Lock(std::atomic_flag& busy) : busy_(busy) {
    while (busy_.test_and_set(std::memory_order_acquire)) {
    }
  }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  ~Lock() { busy_.clear(std::memory_order_release); }

 private:
  std::atomic_flag& busy_;
};

constexpr std::size_t size_class(std::size_t size) {
  return size == 0 ? 0 : (size - 1) / SmallBlocks::kGrain;
}

}  // namespace

void* SmallBlocks::take(std::size_t size) {
#ifdef GRIDFLEET_BLOCKS_FROM_HEAP
  return ::operator new(size);
#else
  if (size > kLargest) return ::operator new(size);
  const std::size_t k = size_class(size);
  Lists& l = g_lists;
  Lock lock(l.busy);
  if (!l.free[k]) {
    const std::size_t block = (k + 1) * kGrain;
    if (l.next[k] == l.end[k]) {
      const std::size_t count = kSlabBytes / block > 0 ? kSlabBytes / block : 1;
      // Kept for good: its blocks are handed out from its start on, and come back to the list.
      l.next[k] = static_cast<char*>(::operator new(block* count));
      l.end[k] = l.next[k] + block * count;
    }
    void* b = l.next[k];
    l.next[k] += block;
    return b;
  }
  void* b = l.free[k];
  l.free[k] = *static_cast<void**>(b);
  return b;
#endif
}

void SmallBlocks::give_back(void* block, std::size_t size) noexcept {
  if (!block) return;
#ifdef GRIDFLEET_BLOCKS_FROM_HEAP
  (void)size;
  ::operator delete(block);
#else
  if (size > kLargest) {
    ::operator delete(block);
    return;
  }
  Lists& l = g_lists;
  Lock lock(l.busy);
  const std::size_t k = size_class(size);
  *static_cast<void**>(block) = l.free[k];
  l.free[k] = block;
#endif
}

}  // namespace engine::detail
