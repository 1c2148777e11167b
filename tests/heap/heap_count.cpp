#include "tests/heap/heap_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <box2d/b2_settings.h>

#if defined(__SANITIZE_ADDRESS__)
#define GRIDFLEET_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GRIDFLEET_ASAN 1
#endif
#endif

namespace {
std::atomic<long> g_allocations{0};
}

namespace heap_count {
bool available() {
#ifdef GRIDFLEET_ASAN
  return false;
#else
  return true;
#endif
}
long allocations() {
  return g_allocations.load(std::memory_order_relaxed);
}
}  // namespace heap_count

#ifndef GRIDFLEET_ASAN
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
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

// Box2D's own memory (its blocks, its tree's nodes, its step's stack) comes from b2Alloc_Default,
// which the shared library calls through the program: it is counted too, so that a physics
// step that allocates nothing allocates nothing inside Box2D either.
void* b2Alloc_Default(int32 size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(static_cast<std::size_t>(size));
}
void b2Free_Default(void* mem) {
  std::free(mem);
}
#endif
