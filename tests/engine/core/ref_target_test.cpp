#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/ref.h"

namespace {

using engine::detail::RefTarget;

// The targets that references share are handed out from kept blocks: threads making and
// dropping them at once never get one that is still in use, and a fresh one points at
// nothing.
TEST(RefTargets, ThreadsMakingAndDroppingThemAtOnceNeverShareOne) {
  constexpr int kThreads = 4;
  constexpr int kEach = 5000;
  std::vector<std::vector<std::shared_ptr<RefTarget>>> kept(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&kept, t] {
      auto& mine = kept[static_cast<size_t>(t)];
      for (int i = 0; i < kEach; ++i) {
        mine.push_back(engine::detail::make_target());
        // Some go at once, so that their blocks are taken again.
        if (i % 3 == 0) mine.pop_back();
      }
    });
  }
  for (auto& thread : threads)
    thread.join();
  std::set<const RefTarget*> seen;
  size_t total = 0;
  for (const auto& mine : kept) {
    for (const auto& target : mine) {
      EXPECT_EQ(target->object, nullptr);
      EXPECT_EQ(target->component, nullptr);
      seen.insert(target.get());
      ++total;
    }
  }
  EXPECT_EQ(seen.size(), total);
}

}  // namespace
