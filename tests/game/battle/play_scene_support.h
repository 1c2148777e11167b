#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/battle/global_functions.h"
#include "game/flow/game_scenes.h"
#include "game/persistence/settings_file.h"
#include "game/rules/global_variables.h"
#include "game/rules/grid.h"
#include "game/rules/object_names.h"
#include "game/rules/ship_grid.h"
#include "tests/game/fight_levels.h"
#include "tests/game/fresh_game_test.h"

namespace game::battle_testing {

inline constexpr float kFrame = 1.0f / 60;

// A part for a player grid: the cell (y, x) holds `code`.
struct Cell {
  int y, x;
  std::string code;
};

// A 5 x 5 player grid holding the given parts and nothing else.
inline ShipGrid player_grid(const std::vector<Cell>& cells) {
  ShipGrid grid(GlobalVariables::ShipMaxSizeY, GlobalVariables::ShipMaxSizeX,
                std::string(kEmptyCell));
  for (const Cell& c : cells)
    grid(c.y, c.x) = c.code;
  return grid;
}

// The first fights' hints marked done, for pictures of a fight that are about something else.
inline void hints_done() {
  Settings s = settings();
  s.hint_steer_done = s.hint_prize_done = s.hint_parts_done = true;
  save_settings(s);
}

// The real "Play" scene, headless, in a fresh runtime and a fresh game state per test, with
// a quiet log the test can read and the silent audio's record of what was played. No
// asteroid comes by chance (one would break what it touches at a random moment): a test
// that wants one raises the percentage or launches it.
class PlaySceneTest : public testing_support::FreshGameTest {
 protected:
  void SetUp() override {
    FreshGameTest::SetUp();
    levels_ = std::make_unique<::testing_support::FightLevels>();
    engine::Application::reset();
    engine::Application::set_dev_run(false);
    runtime_ = std::make_unique<engine::Runtime>();
    register_game_scenes(*runtime_);
    GlobalVariables::astroid_shown_percentage = 0;
    if (auto* silent = engine::Audio::silent()) silent->clear();
  }
  void TearDown() override {
    runtime_.reset();
    levels_.reset();
    engine::Application::reset();
    FreshGameTest::TearDown();
  }

  // Opens a fight on `level` as the level select does (the game started, the level chosen),
  // with the player's grid when one is given (the default ship otherwise) and the random
  // numbers seeded with `seed` (1 when none is given, so that no test depends on the tests
  // that ran before it), and runs the fight's first frame (in which every part starts and
  // the guns fire their first shots) of `first_frame` seconds.
  void open_fight(int level, const std::optional<ShipGrid>& player = std::nullopt,
                  std::optional<uint64_t> seed = std::nullopt, float first_frame = kFrame) {
    GlobalVariables::game_started = true;
    GlobalVariables::level = level;
    if (player) GlobalVariables::PlayerShipParts = *player;
    engine::Random::seed(seed.value_or(1));
    runtime_->load_scene("Play");
    frames(1, first_frame);
  }

  void frames(int n, float dt = kFrame) { runtime_->run_frames(n, dt); }
  void seconds(float s, float dt = kFrame) { runtime_->run_seconds(s, dt); }

  engine::Scene& scene() { return runtime_->current_scene(); }
  globalFunctions& gf() {
    return *scene().find("GlobalFunctions")->get_component<globalFunctions>();
  }
  engine::Object* find(const std::string& name) { return scene().find(name); }
  engine::Object* player_ship() { return gf().PlayerShip.get(); }
  engine::Object* enemy_ship() { return gf().EnemyShip.get(); }
  // A placed part by its grid cell: "Player", "A2^", 3, 1 is Player_A2^_3-1.
  engine::Object* part(const std::string& ship, const std::string& cell, int y, int x) {
    return find(part_object_name(ship, cell, y, x));
  }
  // Shots in flight, under Fires_group.
  std::vector<engine::Object*> shots_in_flight() {
    engine::Object* group = gf().Fires_group.get();
    return group ? group->children() : std::vector<engine::Object*>{};
  }
  // How often a clip ("sounds/Shoot") was played since the test began.
  int plays(const std::string& clip) {
    auto* silent = engine::Audio::silent();
    if (!silent) return 0;
    return static_cast<int>(std::count_if(silent->plays().begin(), silent->plays().end(),
                                          [&](const auto& p) { return p.clip == clip; }));
  }

  std::unique_ptr<::testing_support::FightLevels> levels_;
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace game::battle_testing
