#pragma once

#include <cstddef>
#include <new>

namespace engine::detail {

// A scene makes and drops its components (and its timed calls) by the hundred every time it
// is built and torn down: their blocks come from slabs kept by size, 16 bytes apart up to
// kLargest, and a dropped block is kept for the next of its size instead of going back to the
// heap. The slabs stay for the life of the process; any thread may take or give back a block.
// Larger blocks, and every block in a build that checks the heap (AddressSanitizer), go
// straight to the heap.
class SmallBlocks {
 public:
  static constexpr std::size_t kGrain = 16;
  static constexpr std::size_t kLargest = 1024;
  static void* take(std::size_t size);
  static void give_back(void* block, std::size_t size) noexcept;
};

// The same for a container's nodes.
template <class T>
struct SmallBlockAllocator {
  using value_type = T;
  SmallBlockAllocator() = default;
  template <class U>
  SmallBlockAllocator(const SmallBlockAllocator<U>&) {}
  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= SmallBlocks::kGrain);
    return static_cast<T*>(SmallBlocks::take(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { SmallBlocks::give_back(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const SmallBlockAllocator<U>&) const {
    return true;
  }
};

}  // namespace engine::detail
