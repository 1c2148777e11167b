// Screenshots of the front end in a real window, for tests/frontend_screenshots.sh (run under
// Xvfb). Without GRIDFLEET_SCREENSHOT_DIR these tests skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/host/main_loop.h"
#include "engine/ui/scroll_view.h"
#include "frontend_test_support.h"
#include "tests/support/screenshots.h"

namespace game {
namespace {

using namespace game::frontend_testing;

class FrontendScreenshots : public FrontendTest {
 protected:
  void SetUp() override {
    out_ = test_support::screenshot_dir();
    if (out_.empty()) GTEST_SKIP() << "GRIDFLEET_SCREENSHOT_DIR is not set";
    FrontendTest::SetUp();
  }

  // Opens the scene in a window, runs `action` once the scene has started, and writes the
  // picture after a second.
  void shoot(const std::string& scene_name, const std::string& file,
             std::function<void()> action = {}) {
    engine::MainLoopOptions options;
    options.screenshot = out_ + "/" + file;
    options.screenshot_after = 1.0;
    auto loop = engine::MainLoop::create(*runtime_, options);
    ASSERT_NE(loop, nullptr) << "no window (is a display there?)";
    runtime_->load_scene(scene_name);
    int frame = 0;
    runtime_->add_input_handler([&](engine::Scene&) {
      if (++frame == 3 && action) action();
    });
    while (loop->run_one_frame()) {
    }
    EXPECT_EQ(loop->exit_code(), 0);
  }

  // Writes the save, then starts a new process from it (`level` 0, as on a first visit)
  // and shoots the level select it leads to.
  void menu_to_levels_after_save(const std::string& file) {
    open("Main");
    const int level_max = GlobalVariables::level_max;
    GlobalVariables::restore_initial_state();
    new_runtime();
    open("Main");
    ASSERT_EQ(GlobalVariables::level_max, level_max);
    ASSERT_EQ(GlobalVariables::level, 0);
    new_runtime();
    shoot("Levels", file);
  }

  std::string out_;
};

TEST_F(FrontendScreenshots, MainMenuAndResetPanel) {
  shoot("Main", "main_menu.png");
  new_runtime();
  shoot("Main", "reset_panel.png", [this] {
    menu().show_ResetGame_ui();
    menu().ResetGame();
  });
  new_runtime();
  shoot("Main", "sound_settings.png", [this] { menu().sound_settings->show_panel(); });
}

TEST_F(FrontendScreenshots, LevelMapAndStartPanel) {
  // A player a few levels in: stars earned, open levels with the badge of a part seen.
  GlobalVariables::level_max = 12;
  for (int n = 1; n < 12; ++n)
    GlobalVariables::levels_stars[static_cast<size_t>(n)] = 1 + n % 3;
  GlobalVariables::user_has_new_part = true;
  GlobalVariables::level = 0;
  shoot("Levels", "level_map.png");

  // A new process after a save with 50 levels won: the map opens at level 50, not at 1.
  new_runtime();
  const std::vector<int> stars = GlobalVariables::levels_stars;
  GlobalVariables::level_max = 51;
  for (int n = 1; n <= 50; ++n)
    GlobalVariables::levels_stars[static_cast<size_t>(n)] = 1 + n % 3;
  menu_to_levels_after_save("level_map_50_won.png");
  GlobalVariables::level_max = 12;
  GlobalVariables::levels_stars = stars;

  // Back from a won fight: the start panel of the next level opens by itself.
  new_runtime();
  GlobalVariables::game_started = true;
  GlobalVariables::level = 12;
  shoot("Levels", "start_panel.png");

  // Far on, where the enemy ships hold many kinds of parts.
  new_runtime();
  GlobalVariables::level_max = 110;
  GlobalVariables::level = 110;
  shoot("Levels", "start_panel_late.png");

  // Every level won: the map ends with the note that more levels are coming.
  new_runtime();
  GlobalVariables::level_max = 121;
  GlobalVariables::level = 121;
  shoot("Levels", "all_levels_won.png", [this] {
    find("Map")->get_component<engine::ScrollView>()->set_vertical_normalized_position(1);
  });
}

TEST_F(FrontendScreenshots, BossLevelOnTheMapAndItsStartPanel) {
  // Level 20 open: the bosses of levels 10 and 20 stand out on the map.
  GlobalVariables::level_max = 20;
  for (int n = 1; n < 20; ++n)
    GlobalVariables::levels_stars[static_cast<size_t>(n)] = 1 + n % 3;
  GlobalVariables::level = 0;
  shoot("Levels", "boss_level_map.png");
  // Its start panel, opened by itself as after the fight before it.
  new_runtime();
  GlobalVariables::game_started = true;
  GlobalVariables::level = 20;
  shoot("Levels", "boss_start_panel.png");
}

// Every screenshot in the folder shows a picture: many colours, not one filling the window.
TEST_F(FrontendScreenshots, AreNotBlank) {
  for (const char* name :
       {"main_menu.png", "reset_panel.png", "sound_settings.png", "level_map.png",
        "start_panel.png", "start_panel_late.png", "all_levels_won.png", "program_main_menu.png",
        "level_map_50_won.png", "boss_level_map.png", "boss_start_panel.png"}) {
    test_support::expect_portrait_picture(out_ + "/" + name, 200);
  }
}

}  // namespace
}  // namespace game
