// A paused scene stands still but for what runs while paused; a fast-forwarded runtime runs
// several frames for every one shown.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/host/main_loop.h"
#include "engine/physics/rigidbody.h"

namespace {

using engine::ComponentOf;
using engine::Object;
using engine::Runtime;

// Counts its update steps and its timed calls separately, so a test can tell which of the two a
// pause held back.
class Ticker : public ComponentOf<Ticker> {
 public:
  Ticker() { operation("ring", &Ticker::ring); }
  // Goes through the default constructor so that "ring" is registered here too; invoke refers to
  // the operation by that name.
  explicit Ticker(bool while_paused) : Ticker() { while_paused_ = while_paused; }
  void update() override { ++updates; }
  bool runs_while_paused() const override { return while_paused_; }
  void ring() { ++rings; }
  int updates = 0;
  int rings = 0;
  bool while_paused_ = false;
};

constexpr float kFrame = 1.0f / 60;

TEST(ScenePause, StopsStepsPhysicsAndTimedCallsButNotWhatRunsWhilePausedNorStarts) {
  Runtime rt;
  engine::Scene& scene = rt.current_scene();
  Object* o = scene.create_object("o");
  auto* ticker = o->add_component<Ticker>();
  auto* controls = scene.create_object("controls")->add_component<Ticker>(true);
  auto* body = o->add_component<engine::Rigidbody>();
  // Without gravity the set velocity alone moves the body, so any change in x comes from a physics
  // step.
  body->gravity_scale = 0;
  body->set_velocity({60, 0});
  rt.run_frame(kFrame);
  ticker->invoke("ring", 0.5f);
  scene.destroy(scene.create_object("goes"), 0.2f);
  const engine::Vec2 at = o->position();
  const int updates = ticker->updates;

  scene.set_paused(true);
  // Created during the pause, so it can show that a start step runs while updates wait.
  auto* late = scene.create_object("late")->add_component<Ticker>();
  // Two seconds, longer than both the 0.5 s call and the 0.2 s destruction: if their clocks ran on
  // during the pause, both would be due.
  rt.run_frames(120, kFrame);
  EXPECT_EQ(ticker->updates, updates);
  EXPECT_EQ(ticker->rings, 0);
  EXPECT_EQ(o->position().x, at.x);
  EXPECT_NE(scene.find("goes"), nullptr) << "a timed destruction waits too";
  // One frame before the pause and 120 during it.
  EXPECT_EQ(controls->updates, 121);
  EXPECT_TRUE(late->started()) << "start steps go on";
  EXPECT_EQ(late->updates, 0);

  // On again from where it stood: the call half a second after it was made, not at once.
  scene.set_paused(false);
  // 29 frames are about 0.483 s, past the destruction but short of the call; two more make about
  // 0.517 s and bring the call due.
  rt.run_frames(29, kFrame);
  EXPECT_EQ(ticker->rings, 0);
  EXPECT_EQ(scene.find("goes"), nullptr);
  rt.run_frames(2, kFrame);
  EXPECT_EQ(ticker->rings, 1);
  EXPECT_GT(o->position().x, at.x);
}

TEST(RuntimeSpeed, TheMainLoopRunsThatManyFramesPerFrameShownUntilTheSceneChanges) {
  Runtime rt;
  int built = 0;
  rt.register_scene("A", [&](engine::Scene& s) {
    ++built;
    s.create_object("t")->add_component<Ticker>();
  });
  engine::MainLoopOptions options;
  options.headless = true;
  // The limit counts frames run, not frames shown: at speed 3 the shown frames run 3, 3, 3 and
  // then 1.
  options.frames = 10;
  auto loop = engine::MainLoop::create(rt, options);
  rt.load_scene("A");
  rt.set_speed(3);
  EXPECT_TRUE(loop->run_one_frame());
  EXPECT_EQ(engine::Time::frame_count(), 3);
  rt.set_speed(99);
  // A speed above the limit is cut down to kFastest rather than refused.
  EXPECT_EQ(rt.speed(), Runtime::kFastest);
  rt.set_speed(3);
  EXPECT_TRUE(loop->run_one_frame());
  EXPECT_TRUE(loop->run_one_frame());
  // The limit is kept to the frame: the fourth shown frame runs only the tenth.
  EXPECT_FALSE(loop->run_one_frame());
  EXPECT_EQ(engine::Time::frame_count(), 10);

  rt.load_scene("A");
  // Loading the scene that is already current builds it again.
  EXPECT_EQ(built, 2);
  EXPECT_EQ(rt.speed(), 1) << "a new scene starts at 1x";
}

}  // namespace
