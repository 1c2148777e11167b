#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/host/main_loop.h"
#include "engine/host/sdl_events.h"
#include "engine/host/window.h"
#include "engine/ui/gallery.h"
#include "engine/ui/text.h"
#include "tests/support/error_lines.h"

namespace engine {
namespace {

// A real window on SDL's dummy video driver: events pushed into SDL's queue come out of the
// event pump as Input in screen coordinates, through the letterbox.
class WindowEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Input::reset();
    Application::reset();
    window_ = Window::open("test");
    ASSERT_NE(window_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    window_.reset();
    Application::reset();
    Input::reset();
  }
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    }
    SDL_PushEvent(&e);
  }
  std::unique_ptr<Window> window_;
};

TEST_F(WindowEventsTest, MouseAndFingersArriveInScreenCoordinates) {
  SdlEvents events(*window_);
  // The default window is half the reference screen.
  ASSERT_EQ(window_->renderer().output_width(), Window::kDefaultWidth);
  mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
  events.poll();
  Input::new_frame();
  EXPECT_TRUE(Input::mouse_went_down());
  EXPECT_EQ(Input::mouse_position(), (Vec2{540, 960}));
  mouse(SDL_MOUSEMOTION, 0, 0);
  mouse(SDL_MOUSEBUTTONUP, 0, 0);
  events.poll();
  Input::new_frame();
  EXPECT_TRUE(Input::mouse_went_up());
  EXPECT_EQ(Input::mouse_position(), (Vec2{0, 0}));

  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 3;
  f.tfinger.x = 0.25f;
  f.tfinger.y = 0.75f;
  SDL_PushEvent(&f);
  events.poll();
  Input::new_frame();
  ASSERT_EQ(Input::touch_count(), 1);
  EXPECT_EQ(Input::touch(0).id, 3);
  EXPECT_EQ(Input::touch(0).position, (Vec2{270, 1440}));
}

// A window made wider than 9:16 shows bars left and right; pointer positions are measured
// from the picture, not the window.
TEST_F(WindowEventsTest, AResizedWindowMapsThePointerThroughItsBars) {
  SdlEvents events(*window_);
  events.poll();
  SDL_SetWindowSize(window_->sdl(), 1000, 960);
  events.poll();  // the resize
  ASSERT_EQ(window_->renderer().output_width(), 1000);
  EXPECT_EQ(Screen::window_width(), 1000);
  mouse(SDL_MOUSEBUTTONDOWN, 500, 480);
  mouse(SDL_MOUSEMOTION, 230, 0);
  events.poll();
  Input::new_frame();
  ASSERT_EQ(Input::frame_events().size(), 2u);
  EXPECT_EQ(Input::frame_events()[0].position, (Vec2{540, 960}));
  EXPECT_EQ(Input::frame_events()[1].position, (Vec2{0, 0}));
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 1;
  f.tfinger.x = 0.77f;  // 770 of 1000: the right edge of the picture
  f.tfinger.y = 1.0f;
  SDL_PushEvent(&f);
  events.poll();
  Input::new_frame();
  ASSERT_EQ(Input::touch_count(), 1);
  EXPECT_NEAR(Input::touch(0).position.x, 1080, 0.01);
  EXPECT_NEAR(Input::touch(0).position.y, 1920, 0.01);
}

TEST_F(WindowEventsTest, ClosingTheWindowQuitsAndEscapeIsTheBackKey) {
  SdlEvents events(*window_);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&key);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  events.poll();
  Input::new_frame();
  EXPECT_TRUE(Input::back_pressed());
  EXPECT_TRUE(Application::quit_requested());
}

// The windowed main loop, one frame per call: a click on the gallery's button counts.
TEST_F(WindowEventsTest, MainLoopRunsOneFrameAtATimeAndFeedsTheInterface) {
  window_.reset();
  Runtime runtime;
  register_ui_gallery(runtime);
  MainLoopOptions options;
  options.frames = 5;
  auto loop = MainLoop::create(runtime, options);
  ASSERT_NE(loop, nullptr);
  runtime.load_scene("ui-gallery");
  test_support::expect_error("Picture not found: images/No_such_picture");
  ASSERT_TRUE(loop->run_one_frame());
  // "Press me" is centred at (-260, 730) in the world: (140, 115) in the half-size window.
  mouse(SDL_MOUSEBUTTONDOWN, 140, 115);
  ASSERT_TRUE(loop->run_one_frame());
  mouse(SDL_MOUSEBUTTONUP, 140, 115);
  ASSERT_TRUE(loop->run_one_frame());
  ASSERT_TRUE(loop->run_one_frame());
  EXPECT_FALSE(loop->run_one_frame());  // five frames asked for
  EXPECT_FALSE(loop->run_one_frame());
  EXPECT_EQ(loop->exit_code(), 0);
  bool counted = false;
  for (Object* o : runtime.current_scene().find("Canvas")->children()) {
    if (auto* t = o->get_component<Text>(); t && t->text == "Clicks: 1") counted = true;
  }
  EXPECT_TRUE(counted);
}

// A headless run told to end with its script stops that long after the last event, and a
// press at the script's end still has its effect.
TEST_F(WindowEventsTest, AHeadlessRunEndsAfterItsScript) {
  test_support::expect_error("Picture not found: images/No_such_picture");  // the gallery's
  window_.reset();
  Runtime runtime;
  register_ui_gallery(runtime);
  test_support::expect_error("Picture not found: images/No_such_picture");  // the gallery's own
  MainLoopOptions options;
  options.headless = true;
  options.script.click(0.5f, {280, 230}, 0.1f);
  options.stop_after_script = 0.25;
  auto loop = MainLoop::create(runtime, options);
  ASSERT_NE(loop, nullptr);
  runtime.load_scene("ui-gallery");
  int frames = 0;
  while (loop->run_one_frame())
    ++frames;
  EXPECT_EQ(frames + 1, 51) << "0.6 s + 0.25 s of 1/60 s frames";
  bool counted = false;
  for (Object* o : runtime.current_scene().find("Canvas")->children()) {
    if (auto* t = o->get_component<Text>(); t && t->text == "Clicks: 1") counted = true;
  }
  EXPECT_TRUE(counted);
}

// The main loop tells the game whether it may offer a way out: on a desktop it may, in a web
// page or on iOS it may not.
TEST_F(WindowEventsTest, TheMainLoopSaysWhetherThePlatformLetsTheGameQuit) {
  const struct {
    const char* platform;
    bool can_quit;
  } platforms[] = {{"Linux", true},   {"Windows", true},     {"Mac OS X", true}, {"Android", true},
                   {"FreeBSD", true}, {"Emscripten", false}, {"iOS", false}};
  for (const auto& p : platforms)
    EXPECT_EQ(platform_can_quit(p.platform), p.can_quit) << p.platform;

  window_.reset();
  Application::set_can_quit(false);
  Runtime runtime;
  MainLoopOptions options;
  options.headless = true;
  options.frames = 1;
  auto loop = MainLoop::create(runtime, options);
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(Application::can_quit(), platform_can_quit(SDL_GetPlatform()));
  EXPECT_TRUE(Application::can_quit()) << "the tests run on a desktop: " << SDL_GetPlatform();
}

}  // namespace
}  // namespace engine
