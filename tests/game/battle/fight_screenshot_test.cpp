// Screenshots of the fight in a real window, for tests/fight_screenshots.sh (run under Xvfb):
// the fight screen with its speed and pause buttons, the pause panel, and the win panel with
// the fight's statistics. Without GRIDFLEET_SCREENSHOT_DIR these tests skip.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/time.h"
#include "engine/host/main_loop.h"
#include "game/battle/fight_pause.h"
#include "play_scene_support.h"
#include "tests/support/screenshots.h"

namespace game {
namespace {

using namespace battle_testing;

class FightScreenshots : public PlaySceneTest {
 protected:
  void SetUp() override {
    out_ = test_support::screenshot_dir();
    if (out_.empty()) GTEST_SKIP() << "GRIDFLEET_SCREENSHOT_DIR is not set";
    PlaySceneTest::SetUp();
    hints_done();
  }

  // Opens a fight on `level` in a window and writes its picture after `after` seconds;
  // `action` runs once, `at` seconds in.
  void shoot(int level, const std::string& file, double after, double at = 0,
             std::function<void()> action = {}) {
    GlobalVariables::game_started = true;
    GlobalVariables::level = level;
    engine::Random::seed(7);
    engine::MainLoopOptions options;
    options.screenshot = out_ + "/" + file;
    options.screenshot_after = after;
    auto loop = engine::MainLoop::create(*runtime_, options);
    ASSERT_NE(loop, nullptr) << "no window (is a display there?)";
    runtime_->load_scene("Play");
    bool done = false;
    runtime_->add_input_handler([&](engine::Scene&) {
      if (!done && action && engine::Time::time() >= at) {
        done = true;
        action();
      }
    });
    // The window's frames take their real length; the scripted time is what counts here.
    while (loop->run_one_frame()) {
    }
    EXPECT_EQ(loop->exit_code(), 0);
  }

  std::string out_;
};

TEST_F(FightScreenshots, FightPauseAndWin) {
  shoot(3, "fight.png", 3);
  runtime_.reset();  // one runtime at a time
  runtime_ = std::make_unique<engine::Runtime>();
  register_game_scenes(*runtime_);
  shoot(3, "pause_panel.png", 2.5, 2,
        [this] { gf().object()->get_component<FightPause>()->pause(); });
  runtime_.reset();  // one runtime at a time
  runtime_ = std::make_unique<engine::Runtime>();
  register_game_scenes(*runtime_);
  shoot(3, "pause_settings.png", 2.5, 2, [this] {
    auto* pause = gf().object()->get_component<FightPause>();
    pause->pause();
    pause->settings->show_panel();
  });
  runtime_.reset();  // one runtime at a time
  runtime_ = std::make_unique<engine::Runtime>();
  register_game_scenes(*runtime_);
  // Level 2 is won by the first ship in about nine seconds; the panel follows a second later.
  shoot(2, "win_panel.png", 12);
}

// Every screenshot shows a picture: many colours, not one filling the window.
TEST_F(FightScreenshots, AreNotBlank) {
  for (const char* name : {"fight.png", "pause_panel.png", "pause_settings.png", "win_panel.png"}) {
    test_support::expect_portrait_picture(out_ + "/" + name, 200);
  }
}

}  // namespace
}  // namespace game
