// Screenshots of the ship editor in a real window, for tests/editor_screenshots.sh (run under
// Xvfb). Without GRIDFLEET_SCREENSHOT_DIR these tests skip.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor_test_support.h"
#include "engine/host/main_loop.h"
#include "tests/support/screenshots.h"

namespace game {
namespace {

using namespace game::editor_testing;

class EditorScreenshots : public EditorTest {
 protected:
  void SetUp() override {
    out_ = test_support::screenshot_dir();
    if (out_.empty()) GTEST_SKIP() << "GRIDFLEET_SCREENSHOT_DIR is not set";
    EditorTest::SetUp();
  }

  // Opens the editor in a window; `each_frame` runs at the start of every frame with the
  // frame's number; the picture is written after a second.
  void shoot(const std::string& file, bool dev, std::function<void(int)> each_frame = {}) {
    engine::Application::set_dev_run(dev);
    engine::MainLoopOptions options;
    options.screenshot = out_ + "/" + file;
    options.screenshot_after = 1.0;
    auto loop = engine::MainLoop::create(*runtime_, options);
    ASSERT_NE(loop, nullptr) << "no window (is a display there?)";
    runtime_->load_scene("ShipEditor");
    int frame = 0;
    runtime_->add_input_handler([&](engine::Scene&) {
      if (each_frame) each_frame(++frame);
    });
    while (loop->run_one_frame()) {
    }
    EXPECT_EQ(loop->exit_code(), 0);
  }
  // A player some way in: a bigger ship and a full storage, some of it new.
  static void seasoned_player() {
    ShipGrid grid(5, 5, "   ");
    const char* rows[5][5] = {{"   ", "S3^", "B2^", "S3^", "   "},
                              {"S0<", "A3^", "E1^", "A3^", "S0^"},
                              {"D0^", "C1^", "o0^", "C1^", "D0^"},
                              {"   ", "H0^", "B0^", "H0^", "   "},
                              {"   ", "S1V", "   ", "S1V", "   "}};
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x)
        grid(y, x) = rows[y][x];
    GlobalVariables::PlayerShipParts = grid;
    const char* kinds[] = {"A0^", "A1^", "A2^", "A4^", "B0^", "B1^", "B3^", "B4^", "C0^",
                           "D1^", "E0^", "E2^", "H0^", "S2>", "S4^", "S5<", "S6V", "S7^",
                           "S8>", "A2^", "D0^", "B2^", "E1^", "C1^", "S3^", "A3^", "D1^"};
    GlobalVariables::storage.assign(std::begin(kinds), std::end(kinds));
    GlobalVariables::user_new_parts_storage_location = {22, 23, 24};
  }

  void tap_part(const std::string& group, const std::string& name) {
    const Vec2 at = screen_of(part(group, name));
    engine::Input::mouse_down(at);
    engine::Input::mouse_up(at);
  }

  std::string out_;
};

TEST_F(EditorScreenshots, ShipFullStorageMidDragAndBuilder) {
  seasoned_player();
  shoot("editor.png", false, [this](int frame) {
    if (frame == 20) tap_part("parts_storage", "Storage_B4^_7");
  });

  new_runtime();
  seasoned_player();
  // A finger carries a storage part over the ship's grid; the picture is taken mid-drag.
  Vec2 from, to;
  shoot("editor_drag.png", false, [&](int frame) {
    if (frame == 10) {
      from = screen_of(part("parts_storage", "Storage_E2^_11")) + Vec2{10, 8};
      to = screen_of(player_slot(4, 2)) + Vec2{25, -20};
      engine::Input::touch_down(1, from);
    } else if (frame > 10 && frame <= 22) {
      engine::Input::touch_move(1, engine::lerp(from, to, static_cast<float>(frame - 10) / 12));
    }
  });

  new_runtime();
  seasoned_player();
  shoot("editor_builder.png", true, [this](int frame) {
    if (frame == 5) se().show_Builder_options();
    if (frame == 10) se().NextLevel();  // level 2, with the palette beside it
  });
}

// Every editor screenshot shows a picture: many colours, portrait.
TEST_F(EditorScreenshots, AreNotBlank) {
  for (const char* name : {"editor.png", "editor_drag.png", "editor_builder.png"}) {
    test_support::expect_portrait_picture(out_ + "/" + name, 200);
  }
}

}  // namespace
}  // namespace game
