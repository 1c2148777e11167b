#include "engine/core/hand_over.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

WorkQueue& queue() {
  // Never destroyed, so a late post from a service's thread at exit finds it still there.
  static WorkQueue* q = new WorkQueue;
  return *q;
}

}  // namespace

void HandOver::post(std::function<void()> work) {
  queue().post(std::move(work));
}

int HandOver::run_pending() {
  return queue().drain([](std::function<void()>& work) {
    try {
      work();
    } catch (const std::exception& e) {
      Log::error(std::string("Handed-over work failed: ") + e.what());
    } catch (...) {
      Log::error("Handed-over work failed");
    }
  });
}

size_t HandOver::pending() {
  return queue().pending();
}

void HandOver::clear() {
  queue().clear();
}

}  // namespace engine
