/*
 * Checks how raw input becomes per-frame state, how a scripted run without a window feeds it, and
 * how a camera turns screen pixels into world points. Calls such as touch_down or mouse_up made
 * between frames show up in the next run_frame. One-frame facts, such as a button going down or a
 * touch ending, are gone in the frame after. Input, Screen and Time are static, so the tests read
 * them without going through the Runtime that advances the frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/application.h"
#include "engine/core/headless_loop.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"

namespace {

using engine::Input;
using engine::Runtime;
using engine::TouchPhase;
using engine::Vec2;

TEST(Input, TouchesLastFromDownToTheFrameTheyEnd) {
  Runtime rt;
  Input::touch_down(1, {100, 200});
  rt.run_frame(0.1f);
  ASSERT_EQ(Input::touch_count(), 1);
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Began);
  rt.run_frame(0.1f);
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Stationary);
  // The move belongs to touch 1 and the press to touch 2. Touches are listed in the order they
  // went down, so index 0 stays with touch 1 while it lasts.
  Input::touch_move(1, {110, 190});
  Input::touch_down(2, {500, 500});
  rt.run_frame(0.1f);
  ASSERT_EQ(Input::touch_count(), 2);
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::touch(0).position, (Vec2{110, 190}));
  Input::touch_up(1, {120, 180});
  rt.run_frame(0.1f);
  ASSERT_EQ(Input::touch_count(), 2);
  EXPECT_TRUE(Input::touch(0).ended());  // still listed in the frame it ends
  EXPECT_EQ(Input::touch(0).position, (Vec2{120, 180}));
  // Touch 1 has now had its ending frame and drops out, which moves touch 2 down to index 0. An
  // index is therefore no lasting handle on a touch; the id is.
  rt.run_frame(0.1f);
  ASSERT_EQ(Input::touch_count(), 1);
  EXPECT_EQ(Input::touch(0).id, 2);
  // A tap within one frame still shows, ended.
  Input::touch_down(3, {1, 1});
  Input::touch_up(3, {1, 1});
  rt.run_frame(0.1f);
  ASSERT_EQ(Input::touch_count(), 2);
  EXPECT_TRUE(Input::touch(1).ended());
}

TEST(Input, MouseButtonWentDownAndUpOnlyInTheirFrame) {
  Runtime rt;
  Input::mouse_down({300, 400});
  rt.run_frame(0.1f);
  EXPECT_TRUE(Input::mouse_went_down());
  EXPECT_TRUE(Input::mouse_held());
  EXPECT_EQ(Input::mouse_position(), (Vec2{300, 400}));
  rt.run_frame(0.1f);
  EXPECT_FALSE(Input::mouse_went_down());
  EXPECT_TRUE(Input::mouse_held());
  Input::mouse_up({310, 400});
  rt.run_frame(0.1f);
  EXPECT_TRUE(Input::mouse_went_up());
  EXPECT_FALSE(Input::mouse_held());
  // Down and up before the same frame must both be reported in it, or a quick click would be lost.
  // With the back press that makes the three events counted below.
  Input::mouse_down({1, 2});
  Input::mouse_up({1, 2});
  Input::press_back();
  rt.run_frame(0.1f);
  EXPECT_TRUE(Input::mouse_went_down());
  EXPECT_TRUE(Input::mouse_went_up());
  EXPECT_TRUE(Input::back_pressed());
  EXPECT_EQ(Input::frame_events().size(), 3u);
  rt.run_frame(0.1f);
  EXPECT_FALSE(Input::back_pressed());
  EXPECT_TRUE(Input::frame_events().empty());
}

// Writes down what input it sees each frame.
class InputWatcher : public engine::ComponentOf<InputWatcher> {
 public:
  void update() override {
    if (Input::mouse_went_down()) downs.push_back(engine::Time::frame_count());
    if (Input::mouse_went_up()) ups.push_back(engine::Time::frame_count());
    if (Input::touch_count() > 0 && Input::touch(0).ended())
      touch_end = engine::Time::frame_count();
    // Frame 30 is 3 s into a run of 0.1 s frames, well before the 10 s limit of the scripted test.
    if (engine::Time::frame_count() == 30) engine::Application::quit();
  }
  std::vector<long> downs, ups;
  long touch_end = 0;
};

TEST(Input, ALostFocusHoldsForItsFrameOnly) {
  engine::Runtime rt;
  engine::Input::lose_focus();
  rt.run_frame(1.0f / 60);
  EXPECT_TRUE(engine::Input::focus_lost());
  rt.run_frame(1.0f / 60);
  EXPECT_FALSE(engine::Input::focus_lost());
}

TEST(HeadlessLoop, RunsScriptedPressesAtTheirTimesAndStopsOnQuit) {
  Runtime rt;
  rt.register_scene(
      "Main", [](engine::Scene& s) { s.create_object("watcher")->add_component<InputWatcher>(); });
  rt.load_scene("Main");
  engine::HeadlessRun run;
  run.frame_time = 0.1f;
  run.seconds = 10;
  // At 0.1 s a frame, the click goes down at 0.5 s in frame 5 and up 0.2 s later in frame 7. The
  // drag ends at 1.5 s, in frame 15.
  run.script.click(0.5f, {540, 960}, 0.2f).drag(1.0f, 1.5f, {0, 0}, {100, 0}, 5);
  long frames = engine::run_headless(rt, std::move(run));
  EXPECT_EQ(frames, 30);  // quit in frame 30 ends the run before 10 s
  auto* w = rt.current_scene().find("watcher")->get_component<InputWatcher>();
  EXPECT_EQ(w->downs, (std::vector<long>{5}));
  EXPECT_EQ(w->ups, (std::vector<long>{7}));
  EXPECT_EQ(w->touch_end, 15);
}

TEST(HeadlessLoop, FrameAndTimeLimits) {
  Runtime rt;
  // The second and third values limit the frames and the seconds, and -1 switches a limit off.
  EXPECT_EQ(engine::run_headless(rt, {1.0f / 60, 7, -1, {}}), 7);
  EXPECT_EQ(engine::run_headless(rt, {1.0f / 60, -1, 1.0f, {}}), 60);
  // Four frames reach only 1.0 s, so a fifth is run to cover 1.1 s: the count rounds up.
  EXPECT_EQ(engine::run_headless(rt, {0.25f, -1, 1.1f, {}}), 5);
  // The count goes on across runs of the same Runtime: 7 + 60 + 5.
  EXPECT_EQ(engine::Time::frame_count(), 72);
}

TEST(Camera, ScreenPixelsTopLeftBecomeWorldPointsYUp) {
  engine::Screen::reset();
  engine::Camera cam;
  // Half of the 1920 pixel height, so one pixel is one world unit.
  cam.half_height = 960;
  EXPECT_EQ(cam.screen_to_world({540, 960}), (Vec2{0, 0}));
  EXPECT_EQ(cam.screen_to_world({0, 0}), (Vec2{-540, 960}));
  EXPECT_EQ(cam.screen_to_world({1080, 1920}), (Vec2{540, -960}));
  cam.position = {100, -50};
  cam.half_height = 480;  // zoomed in twice
  // A pixel is now 480 / 960 = 0.5 units. 100 pixels right of the centre gives 100 + 50 = 150, and
  // 100 pixels up gives -50 + 50 = 0.
  EXPECT_EQ(cam.screen_to_world({540 + 100, 960 - 100}), (Vec2{150, 0}));
  EXPECT_EQ(cam.world_to_screen({150, 0}), (Vec2{640, 860}));
  // Follows from the screen's shape: 480 * 1080 / 1920.
  EXPECT_FLOAT_EQ(cam.half_width(), 270);
  engine::Screen::set_size(1081, 1920);
  EXPECT_EQ(engine::Screen::width(), 1081);
  // The size is static and would otherwise carry over into later tests.
  engine::Screen::reset();
  Runtime rt;
  EXPECT_FLOAT_EQ(rt.current_scene().camera().half_height, 960);
}

}  // namespace
