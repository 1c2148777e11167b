// Screenshots of the front end in a real window, for tests/frontend_screenshots.sh (run under
// Xvfb). Without GRIDFLEET_SCREENSHOT_DIR these tests skip.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/host/main_loop.h"
#include "engine/ui/scroll_view.h"
#include "frontend_test_support.h"

namespace game {
namespace {

using namespace game::frontend_testing;

class FrontendScreenshots : public FrontendTest {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("GRIDFLEET_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "GRIDFLEET_SCREENSHOT_DIR is not set";
    out_ = dir;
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

// Every screenshot in the folder shows a picture: many colours, not one filling the window.
TEST_F(FrontendScreenshots, AreNotBlank) {
  int checked = 0;
  for (const char* name : {"main_menu.png", "reset_panel.png", "level_map.png", "start_panel.png",
                           "start_panel_late.png", "all_levels_won.png", "program_main_menu.png",
                           "level_map_50_won.png"}) {
    const std::string path = out_ + "/" + name;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
      ADD_FAILURE() << "cannot read " << path << ": " << IMG_GetError();
      continue;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    std::map<uint32_t, int> colours;
    int samples = 0;
    for (int y = 0; y < s->h; y += 8) {
      for (int x = 0; x < s->w; x += 8) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        uint32_t px;
        std::memcpy(&px, row + x * 4, 4);
        ++colours[px];
        ++samples;
      }
    }
    int most = 0;
    for (auto& [c, n] : colours)
      most = std::max(most, n);
    EXPECT_GE(s->w * 16, s->h * 9 - 16) << name << " is not portrait 9:16";
    EXPECT_GT(colours.size(), 200u) << name;
    EXPECT_LT(most, samples / 2) << name << " is mostly one colour";
    SDL_FreeSurface(s);
    ++checked;
  }
  EXPECT_EQ(checked, 8);
}

}  // namespace
}  // namespace game
