/*
 * Replaces the global operator new and delete and Box2D's default allocator, adding one to a
 * shared atomic counter per request. Frees are not subtracted, so allocations() is a running total
 * and a caller compares two readings.
 */
#include "allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <box2d/b2_settings.h>

namespace {
std::atomic<long> g_allocations{0};
}

namespace bench_alloc {
long allocations() {
  return g_allocations.load(std::memory_order_relaxed);
}
}  // namespace bench_alloc

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, so one byte is requested instead and null can only mean failure.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  // Counted once, by the operator new it calls.
  return operator new(n);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

// Box2D's own memory comes from b2Alloc_Default, which the shared library calls through the
// program: counted too.
void* b2Alloc_Default(int32 size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(static_cast<std::size_t>(size));
}
void b2Free_Default(void* mem) {
  std::free(mem);
}
