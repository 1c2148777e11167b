// Screenshots of a fight in a real window, for tests/play_screenshots.sh (run under Xvfb):
// a steered ship mid-fight, the win panel, the fail panel with its advert button (and without
// it after the revive), the stand-in advert and the revive's countdown. Without
// GRIDFLEET_SCREENSHOT_DIR these tests skip.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ads/rewarded_ad.h"
#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/host/main_loop.h"
#include "outcome_support.h"
#include "tests/support/screenshots.h"

namespace game {
namespace {

using namespace battle_testing;
using engine::Vec2;
using G = GlobalVariables;

// Points of the 1080 x 1920 screen (y down): the player's base where the fight starts, and
// the fail panel's advert button.
constexpr Vec2 kPlayerStart{540, 1590};
constexpr Vec2 kAdvertButton{540, 940};

class PlayScreenshots : public OutcomeTest {
 protected:
  void SetUp() override {
    out_ = test_support::screenshot_dir();
    if (out_.empty()) GTEST_SKIP() << "GRIDFLEET_SCREENSHOT_DIR is not set";
    OutcomeTest::SetUp();
    engine::ads::set_provider(nullptr);  // the local stand-in, as the game has it
    hints_done();
  }

  // Opens a fight on `level` in a window, as the level select does; `each_frame` runs at the
  // start of every frame with the frame's number; the picture is written after `after` s.
  void shoot(const std::string& file, int level, float after,
             std::function<void(int)> each_frame = {}) {
    engine::MainLoopOptions options;
    options.screenshot = out_ + "/" + file;
    options.screenshot_after = after;
    auto loop = engine::MainLoop::create(*runtime_, options);
    ASSERT_NE(loop, nullptr) << "no window (is a display there?)";
    G::game_started = true;
    G::level = level;
    engine::Random::seed(3);
    runtime_->load_scene("Play");
    int frame = 0;
    runtime_->add_input_handler([&](engine::Scene&) {
      if (each_frame) each_frame(++frame);
    });
    while (loop->run_one_frame()) {
    }
    EXPECT_EQ(loop->exit_code(), 0);
  }
  // A fresh game and runtime for the next picture.
  void new_runtime() {
    runtime_.reset();
    G::restore_initial_state();
    G::astroid_shown_percentage = 0;
    engine::Input::reset();
    runtime_.reset();  // one runtime at a time
    runtime_ = std::make_unique<engine::Runtime>();
    register_game_scenes(*runtime_);
  }
  void tap(Vec2 at) {
    engine::Input::mouse_down(at);
    engine::Input::mouse_up(at);
  }

  std::string out_;
};

TEST_F(PlayScreenshots, SteeringWinFailAdvertAndCountdown) {
  // A finger drags the ship up and to the right, under the enemy's sway.
  shoot("play_steer.png", 10, 4.5f, [](int frame) {
    const Vec2 to{800, 1250};
    if (frame == 60) engine::Input::touch_down(1, kPlayerStart);
    if (frame > 60 && frame <= 240 && frame % 10 == 0)
      engine::Input::touch_move(
          1, engine::lerp(kPlayerStart, to, static_cast<float>(frame - 60) / 180.0f));
  });

  // Won with eight of its ten parts left (two stars), a prize collected.
  new_runtime();
  G::PlayerShipParts = ten_part_ship();
  shoot("play_win.png", 1, 2.5f, [this](int frame) {
    if (frame == 20) {
      auto parts = parts_of(player_ship());
      scene().destroy(parts[0]);
      scene().destroy(parts[1]);
    }
    if (frame == 30) {
      G::level_temp_storage.push_back("B1^");
      G::user_collected_new_part = true;
      gf().NextLevel();
    }
  });

  // Lost, with a part from an earlier win still waiting in storage; the advert has loaded by
  // the time the panel shows.
  new_runtime();
  G::user_has_new_part = true;
  shoot("play_fail.png", 1, 2.5f, [this](int frame) {
    if (frame == 30) gf().PlayerLost();
  });

  // Lost again after the fight's one revive: nothing more is offered.
  new_runtime();
  engine::Application::set_dev_run(true);  // the revive without an advert
  shoot("play_fail_after_revive.png", 1, 7.0f, [this](int frame) {
    if (frame == 30 || frame == 330) gf().PlayerLost();
    if (frame == 100) gf().reviveShip();
  });
  engine::Application::set_dev_run(false);

  // The player asks for the advert: the stand-in covers the screen and counts down.
  new_runtime();
  shoot("play_advert.png", 1, 4.5f, [this](int frame) {
    if (frame == 30) gf().PlayerLost();
    if (frame == 160) tap(kAdvertButton);
  });

  // Watched to the end: a new ship is on its way.
  new_runtime();
  shoot("play_countdown.png", 1, 9.0f, [this](int frame) {
    if (frame == 30) gf().PlayerLost();
    if (frame == 160) tap(kAdvertButton);
  });
}

TEST_F(PlayScreenshots, FirstFightHints) {
  Settings fresh = settings();
  fresh.hint_steer_done = fresh.hint_prize_done = fresh.hint_parts_done = false;
  save_settings(fresh);
  // A new player's first fight: the finger says how to steer.
  shoot("hint_steer.png", 1, 1.5f);

  // Steered now, the ship meets its first falling prize.
  new_runtime();
  shoot("hint_prize.png", 1, 2.0f, [this](int frame) {
    if (frame == 10) engine::Input::touch_down(1, kPlayerStart);
    if (frame == 20) engine::Input::touch_up(1, kPlayerStart);
    if (frame == 40) gf().relese_part("Enemy_B1^_6-3", {-300, 1450}, "B1");
  });

  // The first win that caught a part shows it, and where it waits.
  new_runtime();
  shoot("hint_win_parts.png", 1, 2.5f, [this](int frame) {
    if (frame == 20) {
      G::level_temp_storage.push_back("B1^");
      G::level_temp_storage.push_back("E0^");
      G::user_collected_new_part = true;
      gf().NextLevel();
    }
  });
}

// Every fight screenshot shows a picture: many colours, portrait.
TEST_F(PlayScreenshots, AreNotBlank) {
  for (const char* name : {"play_steer.png", "play_win.png", "play_fail.png",
                           "play_fail_after_revive.png", "play_advert.png", "play_countdown.png",
                           "hint_steer.png", "hint_prize.png", "hint_win_parts.png"}) {
    test_support::expect_portrait_picture(out_ + "/" + name, 50, 1.0);
  }
}

}  // namespace
}  // namespace game
