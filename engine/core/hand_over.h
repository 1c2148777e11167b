#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

// Builds without threads (WebAssembly without pthreads) have nothing to lock against.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define GRIDFLEET_NO_THREADS 1
#endif

namespace engine {

// A lock for a build with one thread only: every post comes from the main loop itself.
struct NoLock {
  void lock() {}
  void unlock() {}
};

// Work posted from anywhere, run later by whoever drains it. Posting takes the lock for the
// push alone; draining swaps the list out under the lock and runs it outside, so work may post
// more work (it runs at the next drain) and a slow piece never blocks a poster.
template <class Lock>
class BasicWorkQueue {
 public:
  void post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard<Lock> hold(lock_);
    work_.push_back(std::move(work));
  }
  // Runs what was posted before this call, in posting order; returns how many ran. Each piece
  // is handed to `run` (which may catch what it throws).
  template <class Runner>
  int drain(Runner&& run) {
    std::vector<std::function<void()>> now;
    {
      std::lock_guard<Lock> hold(lock_);
      now.swap(work_);
    }
    for (auto& w : now)
      run(w);
    return static_cast<int>(now.size());
  }
  size_t pending() {
    std::lock_guard<Lock> hold(lock_);
    return work_.size();
  }
  void clear() {
    std::vector<std::function<void()>> dropped;
    std::lock_guard<Lock> hold(lock_);
    dropped.swap(work_);
  }

 private:
  Lock lock_;
  std::vector<std::function<void()>> work_;
};

#ifdef GRIDFLEET_NO_THREADS
using WorkQueue = BasicWorkQueue<NoLock>;
#else
using WorkQueue = BasicWorkQueue<std::mutex>;
#endif

// The hand-over to the main loop: a platform service that reports from outside the frame (an
// advert provider's callback thread) posts here, and the runtime runs the work at the start of
// the next frame, before input and before any step. Nothing else crosses threads.
class HandOver {
 public:
  // Safe from any thread.
  static void post(std::function<void()> work);
  // Main loop only (the runtime calls it first thing in a frame). A piece that throws is an
  // error line; the rest still run. Returns how many ran.
  static int run_pending();
  static size_t pending();
  // Drops what is waiting (a fresh runtime starts with nothing from the last one).
  static void clear();
};

}  // namespace engine
