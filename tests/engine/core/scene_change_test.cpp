/*
 * Pins down when a scene change happens and in which order a frame runs its steps. Components and
 * callbacks append lines to one shared log, and the tests compare the whole list, so a missing,
 * extra or misplaced step fails. A change asked for outside a frame happens at once, one asked for
 * during a frame waits for the end of its steps, and one asked for during a build waits until that
 * build is done.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "tests/support/error_lines.h"

namespace {

using engine::ComponentOf;
using engine::Object;
using engine::Runtime;
using engine::Scene;

// Global because the components that write to it are destroyed along with their scenes; SetUp
// empties it, since it would otherwise carry lines from one test into the next.
std::vector<std::string> g_log;
int g_process_wide = 0;  // stands for the game state, which outlives scenes

// Asks for "Levels" in its start step and goes on working afterwards.
class Bouncer : public ComponentOf<Bouncer> {
 public:
  void start() override {
    Runtime::get().load_scene("Levels");
    // Logs the current scene right after the request, to prove that load_scene returned without
    // switching.
    g_log.push_back("after request, scene " + Runtime::get().current_scene().name());
    ++g_process_wide;
  }
  void update() override { g_log.push_back("bouncer update"); }
  void on_destroy() override { g_log.push_back("bouncer destroy"); }
};

class Witness : public ComponentOf<Witness> {
 public:
  Witness() { operation("tick", &Witness::tick); }
  void start() override {
    g_log.push_back("witness start in " + scene().name());
    // A delay of 0 does not mean this frame: the call comes after the updates of the following
    // frame, as the expected logs show.
    invoke("tick", 0);
  }
  void update() override { g_log.push_back("witness update"); }
  void tick() { g_log.push_back("witness tick"); }
};

class SceneChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    g_process_wide = 0;
    // Registering only stores the builder; nothing is built or logged until the scene is loaded.
    rt.register_scene("Play", [](Scene& s) {
      s.create_object("controller")->add_component<Bouncer>();
      s.create_object("other")->add_component<Witness>();
    });
    rt.register_scene("Levels", [](Scene& s) {
      g_log.push_back("build Levels");
      s.create_object("levels")->add_component<Witness>();
    });
  }
  Runtime rt;
};

TEST_F(SceneChangeTest, ChangeTakesEffectAfterTheRequestingStepAndTheRestOfTheFrame) {
  rt.load_scene("Play");  // outside a frame: at once
  EXPECT_EQ(rt.current_scene().name(), "Play");
  rt.run_frame(0.1f);
  // The witness asked for a tick in its start step, but none is listed: its scene is gone before
  // the next frame could run it.
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"after request, scene Play",  // the requesting step runs on
                                      "witness start in Play",      // so does the rest of the frame
                                      "bouncer update", "witness update",
                                      "bouncer destroy",  // then the old scene goes
                                      "build Levels"}));
  EXPECT_EQ(rt.current_scene().name(), "Levels");
  // The counter was raised once by the old scene and keeps its value through the change.
  EXPECT_EQ(g_process_wide, 1);
  g_log.clear();
  rt.run_frames(2, 0.1f);
  // The new scene's objects start in the first frame after the change, and the tick falls due in
  // the second.
  EXPECT_EQ(g_log, (std::vector<std::string>{"witness start in Levels", "witness update",
                                             "witness update", "witness tick"}));
  EXPECT_EQ(g_process_wide, 1);
}

TEST_F(SceneChangeTest, UnknownSceneIsAnErrorAndChangesNothing) {
  rt.load_scene("Levels");
  engine::Log::clear();
  engine::Log::set_quiet(true);
  test_support::expect_error("No scene named Nowhere");
  rt.load_scene("Nowhere");
  engine::Log::set_quiet(false);
  // A failed request leaves the running scene in place instead of tearing it down first.
  EXPECT_EQ(rt.current_scene().name(), "Levels");
  EXPECT_TRUE(rt.has_scene("Play"));
  EXPECT_FALSE(rt.has_scene("Nowhere"));
}

// Records where in the frame each kind of step ran.
class Stepper : public ComponentOf<Stepper> {
 public:
  Stepper() { operation("timed", &Stepper::timed); }
  void start() override {
    g_log.push_back("start");
    invoke("timed", 0);
  }
  void update() override {
    g_log.push_back(std::string("update, mouse ") +
                    (engine::Input::mouse_went_down() ? "down" : "up"));
    // In its second update it asks for its own destruction and for a new scene. The timed call
    // from its start step is due in that same frame and must still run before both.
    if (++updates == 2) {
      scene().destroy(object());
      Runtime::get().load_scene("Levels");
    }
  }
  void timed() { g_log.push_back("timed"); }
  void on_destroy() override { g_log.push_back("destroy"); }
  int updates = 0;
};

TEST_F(SceneChangeTest, FrameRunsInputThenStepsThenTimedCallsThenDestructionThenChangeThenDrawing) {
  rt.register_scene("Order", [](Scene& s) {
    Object* a = s.create_object("a");
    a->add_component<Stepper>();
  });
  rt.load_scene("Order");
  // The press is made in the poller, so finding it in update proves that input is read before the
  // steps run.
  rt.set_input_poller([] {
    g_log.push_back("poll");
    engine::Input::mouse_down({10, 10});
  });
  rt.add_input_handler([](Scene&) { g_log.push_back("input handler"); });
  rt.set_renderer([](Scene& s) { g_log.push_back("draw " + s.name()); });
  rt.run_frame(0.1f);
  // The timed call is absent here although its delay was 0; it appears in the second frame.
  EXPECT_EQ(g_log, (std::vector<std::string>{"poll", "input handler", "start", "update, mouse down",
                                             "draw Order"}));
  g_log.clear();
  // Without a poller no new press arrives, and the earlier one counts as going down for its own
  // frame only, so update now reports up.
  rt.set_input_poller({});
  rt.run_frame(0.1f);
  // "destroy" is listed once, although the object was destroyed and its scene replaced in the same
  // frame. Drawing comes after the change, so the frame already shows Levels, whose witness has
  // not started yet.
  EXPECT_EQ(g_log, (std::vector<std::string>{"input handler", "update, mouse up", "timed",
                                             "destroy", "build Levels", "draw Levels"}));
}

TEST_F(SceneChangeTest, SceneThatAsksForAnotherWhileBeingBuiltIsReplacedOnceItIsBuilt) {
  // A scene that sends the player on at once (no save yet, say) still finishes its own build.
  rt.register_scene("Redirect", [](Scene& s) {
    Runtime::get().load_scene("Levels");
    // Created after the request, yet it belongs to Redirect, which is still the current scene
    // until its builder returns.
    s.create_object("after the request");
    g_log.push_back("Redirect built, scene " + Runtime::get().current_scene().name());
  });
  rt.load_scene("Redirect");
  EXPECT_EQ(g_log, (std::vector<std::string>{"Redirect built, scene Redirect", "build Levels"}));
  EXPECT_EQ(rt.current_scene().name(), "Levels");
  EXPECT_NE(rt.current_scene().find("levels"), nullptr);
  // The object went with the scene that was replaced and did not leak into Levels.
  EXPECT_EQ(rt.current_scene().find("after the request"), nullptr);
}

}  // namespace
