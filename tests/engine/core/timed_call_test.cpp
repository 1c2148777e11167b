#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "tests/support/error_lines.h"

namespace {

using engine::ComponentOf;
using engine::Object;
using engine::Runtime;
using engine::Scene;

class Beam : public ComponentOf<Beam> {
 public:
  Beam() {
    operation("show", &Beam::show);
    operation("hide", &Beam::hide);
  }
  void show() {
    shows.push_back(engine::Time::frame_count());
    invoke("hide", 0.5f);
  }
  void hide() { hides.push_back(engine::Time::frame_count()); }
  std::vector<long> shows, hides;
};

struct OnceCase {
  float delay;
  float frame;
  long expected_frame;  // counted from the frame that schedules (frame 1)
};

TEST(TimedCall, OnceRunsWhenStrictlyMoreThanItsDelayHasPassed) {
  const OnceCase cases[] = {
      {2.0f, 0.5f, 6},   // 2.5 s after scheduling, not at 2.0
      {0.0f, 0.5f, 2},   // the next frame, never the scheduling one
      {1.0f, 0.25f, 6},  // 1.25 s
      {0.3f, 0.5f, 2},
  };
  for (const OnceCase& c : cases) {
    Runtime rt;
    Beam* beam = rt.current_scene().create_object("beam")->add_component<Beam>();
    rt.run_frame(c.frame);
    beam->invoke("show", c.delay);
    rt.run_frames(10, c.frame);
    ASSERT_EQ(beam->shows.size(), 1u) << c.delay;
    EXPECT_EQ(beam->shows[0], c.expected_frame) << c.delay << " " << c.frame;
  }
}

TEST(TimedCall, RepeatingRunsFirstAfterTheDelayThenEveryInterval) {
  Runtime rt;
  Beam* beam = rt.current_scene().create_object("beam")->add_component<Beam>();
  rt.run_frame(0.5f);  // frame 1, time 0.5
  beam->invoke_repeating("show", 1.0f, 2.0f);
  EXPECT_TRUE(beam->is_invoking("show"));
  rt.run_frames(12, 0.5f);  // to frame 13
  // Due at 1.0, 3.0, 5.0 after scheduling: run in the frames just past them.
  EXPECT_EQ(beam->shows, (std::vector<long>{4, 8, 12}));
  // Each show schedules a hide 0.5 s later: one frame past that.
  EXPECT_EQ(beam->hides, (std::vector<long>{6, 10}));
  beam->cancel_invoke("show");
  EXPECT_FALSE(beam->is_invoking("show"));
  EXPECT_TRUE(beam->is_invoking("hide"));
  rt.run_frames(10, 0.5f);
  EXPECT_EQ(beam->shows.size(), 3u);
  EXPECT_EQ(beam->hides.size(), 3u);
}

TEST(TimedCall, CancelAllAndCallsOfDestroyedComponentsAreDropped) {
  Runtime rt;
  Scene& s = rt.current_scene();
  Beam* a = s.create_object("a")->add_component<Beam>();
  Object* bo = s.create_object("b");
  Beam* b = bo->add_component<Beam>();
  a->invoke("show", 0.1f);
  a->invoke_repeating("hide", 0.1f, 0.1f);
  a->cancel_invoke();
  b->invoke("show", 1.0f);
  s.destroy(bo);
  rt.run_frames(30, 0.1f);  // nothing runs; b's call would have touched freed memory
  EXPECT_TRUE(a->shows.empty());
  EXPECT_TRUE(a->hides.empty());
}

TEST(TimedCall, IsInvokingFollowsEachCallFromScheduleToRunOrCancel) {
  Runtime rt;
  Scene& s = rt.current_scene();
  Object* o = s.create_object("beam");
  Beam* beam = o->add_component<Beam>();
  beam->invoke("hide", 0.1f);
  beam->invoke("hide", 0.3f);
  // A clone has calls of its own only: the template's waiting ones are not its.
  Beam* copy = s.instantiate(*o)->get_component<Beam>();
  EXPECT_FALSE(copy->is_invoking("hide"));
  rt.run_frames(2, 0.1f);  // the first has run, the second waits
  EXPECT_EQ(beam->hides.size(), 1u);
  EXPECT_TRUE(beam->is_invoking("hide"));
  EXPECT_FALSE(beam->is_invoking("show"));
  rt.run_frames(2, 0.1f);
  EXPECT_FALSE(beam->is_invoking("hide"));
  // A repeating call keeps invoking after each run, until cancelled with all the rest.
  beam->invoke_repeating("show", 0.05f, 0.2f);
  rt.run_frames(3, 0.1f);
  EXPECT_FALSE(beam->shows.empty());
  EXPECT_TRUE(beam->is_invoking("show"));
  beam->cancel_invoke();
  EXPECT_FALSE(beam->is_invoking("show"));
  EXPECT_FALSE(beam->is_invoking("hide"));
  // Cancelling what is not waiting changes nothing of what is.
  copy->invoke("show", 1.0f);
  copy->cancel_invoke("hide");
  EXPECT_TRUE(copy->is_invoking("show"));
}

TEST(TimedCall, CallsRunWhileTheComponentIsDisabledOrItsObjectHidden) {
  Runtime rt;
  Object* o = rt.current_scene().create_object("beam");
  Beam* beam = o->add_component<Beam>();
  beam->invoke("show", 0.1f);
  beam->set_enabled(false);
  o->set_active(false);
  rt.run_frames(3, 0.1f);
  EXPECT_EQ(beam->shows.size(), 1u);
}

TEST(TimedCall, UnknownOperationIsAnErrorLine) {
  Runtime rt;
  Beam* beam = rt.current_scene().create_object("beam")->add_component<Beam>();
  engine::Log::clear();
  engine::Log::set_quiet(true);
  test_support::expect_error("No operation add_astroid on beam to schedule");
  beam->invoke("add_astroid", 1.0f);
  engine::Log::set_quiet(false);
  EXPECT_FALSE(beam->is_invoking("add_astroid"));
}

// Misuse by our own code stops a debug build where it happens (the test programs turn that
// off and declare the line instead).
TEST(TimedCallDeathTest, UnknownOperationStopsADebugBuild) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        engine::Log::set_misuse_stops(true);
        Runtime rt;
        rt.current_scene().create_object("beam")->add_component<Beam>()->invoke("add", 1.0f);
      },
      "No operation add on beam to schedule");
}

TEST(TimedCall, DestroyAfterADelayIsATimedDestruction) {
  Runtime rt;
  Scene& s = rt.current_scene();
  Object* effect = s.create_object("Explosion_Purple");
  engine::Ref<Object> ref(effect);
  rt.run_frame(0.5f);
  s.destroy(effect, 1.0f);
  rt.run_frames(2, 0.5f);  // 1.0 s passed: not more than the delay
  EXPECT_TRUE(ref);
  rt.run_frame(0.5f);
  EXPECT_FALSE(ref);
}

}  // namespace
