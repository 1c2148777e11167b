/*
 * Checks the queue through which any thread hands work to the main loop: post only stores the
 * work, and the next run_frame runs it before the frame's update steps. Work posted while the
 * queue is being drained waits for the following drain, and work that throws is logged without
 * stopping the rest. The queue is static and shared by the whole program, so a test needs a
 * Runtime of its own to begin with nothing left over. The last test drives the unlocked queue
 * directly, without a Runtime.
 */
#include "engine/core/hand_over.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "tests/support/error_lines.h"

namespace {

using engine::HandOver;
using engine::Runtime;

// Records, in its frame step, what handed-over work had done by then.
class Watcher : public engine::ComponentOf<Watcher> {
 public:
  // Reads the flag in every frame, so it must be set before the first one and outlive the
  // watcher's last update.
  void update() override { seen_in_update.push_back(*flag); }
  const bool* flag = nullptr;
  std::vector<bool> seen_in_update;
};

TEST(HandOver, WorkPostedFromAnotherThreadRunsOnTheMainLoopAtTheStartOfTheNextFrame) {
  Runtime runtime;
  runtime.register_scene("S", [](engine::Scene&) {});
  runtime.load_scene("S");
  bool done = false;
  auto* watcher = runtime.current_scene().create_object("w")->add_component<Watcher>();
  watcher->flag = &done;
  runtime.run_frame(0.1f);  // the watcher's first frame, before anything is posted

  const std::thread::id main_thread = std::this_thread::get_id();
  std::thread::id ran_on;
  long ran_in_frame = -1;
  std::thread poster([&] {
    HandOver::post([&] {
      ran_on = std::this_thread::get_id();
      ran_in_frame = engine::Time::frame_count();
      done = true;
    });
  });
  // After the join the post is known to be complete, so pending() must be 1 and the checks do not
  // race with the poster.
  poster.join();
  EXPECT_FALSE(done) << "posting runs nothing by itself";
  EXPECT_EQ(HandOver::pending(), 1u);

  runtime.run_frame(0.1f);
  EXPECT_TRUE(done);
  EXPECT_EQ(ran_on, main_thread);
  // The watcher's first frame was 1, so the work ran in the very next one.
  EXPECT_EQ(ran_in_frame, 2);
  // The frame's steps already saw it: the work ran before them.
  EXPECT_EQ(watcher->seen_in_update, (std::vector<bool>{false, true}));
  EXPECT_EQ(HandOver::pending(), 0u);
}

TEST(HandOver, PostsFromManyThreadsAtOnceAllRunOnceEach) {
  Runtime runtime;
  constexpr int kThreads = 4, kEach = 2000;
  int ran = 0;  // touched on the main loop only
  std::atomic<int> finished{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t)
    posters.emplace_back([&] {
      for (int i = 0; i < kEach; ++i)
        HandOver::post([&ran] { ++ran; });
      // Counted only after the thread's last post, so once the loop below sees all four, nothing
      // more will be posted.
      ++finished;
    });
  // Frames run while the posters are busy, so draining and posting overlap.
  while (finished < kThreads)
    runtime.run_frame(0.01f);
  for (auto& p : posters)
    p.join();
  // Posts made after the last drain in the loop, but before the count reached four, are still
  // queued. This frame runs them and brings the total to 4 * 2000 = 8000.
  runtime.run_frame(0.01f);
  EXPECT_EQ(ran, kThreads * kEach);
}

TEST(HandOver, WorkThatPostsRunsItsFollowerNextFrameAndOneThatThrowsStopsNoOther) {
  Runtime runtime;
  engine::Log::set_quiet(true);
  engine::Log::clear();
  std::vector<std::string> order;
  HandOver::post([&] {
    order.push_back("first");
    // The follower refers to order, a local of the test, and to nothing inside the first closure,
    // which need not exist any more when the follower runs.
    HandOver::post([&] { order.push_back("follower"); });
  });
  // Declared before the frame that logs it. The line is a fixed prefix followed by the exception's
  // what() text.
  test_support::expect_error("Handed-over work failed: provider gone");
  HandOver::post([] { throw std::runtime_error("provider gone"); });
  HandOver::post([&] { order.push_back("third"); });

  runtime.run_frame(0.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));
  runtime.run_frame(0.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "third", "follower"}));
  engine::Log::set_quiet(false);
}

TEST(HandOver, AFreshRuntimeDropsWorkLeftFromTheLastOne) {
  // Declared outside the block, so the reference in the work would still be good if the work did
  // run.
  bool ran = false;
  {
    Runtime old_runtime;
    HandOver::post([&] { ran = true; });
  }
  Runtime runtime;
  runtime.run_frame(0.1f);
  EXPECT_FALSE(ran);
}

// The queue a build without threads uses: the same order and the same next-drain rule.
TEST(HandOver, TheQueueOfABuildWithoutThreadsKeepsTheSameRules) {
  engine::BasicWorkQueue<engine::NoLock> q;
  std::vector<int> order;
  q.post([&] {
    order.push_back(1);
    q.post([&] { order.push_back(3); });
  });
  q.post([&] { order.push_back(2); });
  q.post(nullptr);  // nothing to run is not queued
  EXPECT_EQ(q.pending(), 2u);
  auto run = [](std::function<void()>& w) { w(); };
  // Counts only the two works queued when the drain began. The one that the first of them posts is
  // left for the next drain, so work that keeps posting cannot hold a drain forever.
  EXPECT_EQ(q.drain(run), 2);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(q.drain(run), 1);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
