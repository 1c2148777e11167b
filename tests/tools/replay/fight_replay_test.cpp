// Recorded fights replayed: the same seed and the same script give the same save file, the
// same statistics and the same log as when the fixture was recorded. What is drawn and heard
// (effects, music, the size of the buttons) may change; what happens in a fight may not.
//
// To record the fixtures again after a deliberate change of the fight's rules:
//   GRIDFLEET_RECORD_REPLAYS=1 build/game_tests --gtest_filter='FightReplay.*'
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/application.h"
#include "engine/core/headless_loop.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/interface.h"
#include "game/battle/fight_stats.h"
#include "game/flow/game_scenes.h"
#include "game/persistence/print_save.h"
#include "game/rules/global_variables.h"
#include "game/rules/grid.h"
#include "game/rules/ship_grid.h"
#include "tests/game/fight_levels.h"
#include "tests/game/fresh_game_test.h"
#include "tests/support/error_lines.h"
#include "tools/replay/input_script_file.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60;

std::string fixture(const std::string& name) {
  return std::string(GRIDFLEET_TEST_FIXTURES) + "/" + name;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string statistics_text(const FightStatistics& s) {
  std::string text = "fight_time " + engine::shortest_text(s.fight_time) + "\n";
  for (const StatisticsRow& row : statistics_rows(s))
    text += row.name + ": " + row.value + "\n";
  return text;
}

class FightReplay : public testing_support::FreshGameTest {
 protected:
  void SetUp() override {
    FreshGameTest::SetUp();
    levels_ = std::make_unique<::testing_support::FightLevels>();
    test_support::allow_error("File not found");  // the first start finds no save file
    engine::Application::reset();
    engine::Application::set_dev_run(false);
    if (auto* silent = engine::Audio::silent()) silent->clear();
    runtime_ = std::make_unique<engine::Runtime>();
    register_game_scenes(*runtime_);
    engine::EventSystem::get().reset();
    engine::install_interface(*runtime_);
  }
  void TearDown() override {
    runtime_.reset();
    engine::Application::reset();
    FreshGameTest::TearDown();
  }

  // Runs `seconds` of frames fed from the script, as the headless program does, keeping the
  // statistics of the last fight frame seen.
  void play(const std::string& script_name, float seconds) {
    InputScriptFile file = read_input_script(fixture("input/" + script_name));
    ASSERT_TRUE(file.ok) << file.error;
    const long frames = static_cast<long>(seconds / kFrame + 0.5f);
    for (long i = 0; i < frames && !engine::Application::quit_requested(); ++i) {
      file.script.feed_until(engine::Time::time() + kFrame);
      runtime_->run_frame(kFrame);
      if (engine::Object* controller = runtime_->current_scene().find("GlobalFunctions"))
        if (auto* stats = controller->get_component<FightStats>()) last_stats_ = stats->stats;
    }
  }

  // The save file, the last fight's statistics and every log line (the data folder's path
  // written as DATA, so that the record does not depend on where the test runs).
  std::string outcome() {
    std::string save = "(no save file)\n";
    const std::string path = (dir_ / "save.dat").string();
    if (std::FILE* out = std::tmpfile()) {
      if (print_save(path, out, out) == 0) {
        std::rewind(out);
        save.clear();
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
          save.append(buffer, n);
      }
      std::fclose(out);
    }
    std::string log;
    for (const auto& line : engine::Log::lines()) {
      std::string text = line.text;
      for (size_t at; (at = text.find(dir_.string())) != std::string::npos;)
        text.replace(at, dir_.string().size(), "DATA");
      log += (line.level == engine::Log::Level::Error ? "error: " : "") + text + "\n";
    }
    return "[save]\n" + save + "[statistics]\n" + statistics_text(last_stats_) + "[log]\n" + log;
  }

  void compare_with(const std::string& record) {
    const std::string now = outcome();
    const std::string path = fixture("replay/" + record);
    if (std::getenv("GRIDFLEET_RECORD_REPLAYS")) {
      std::ofstream(path, std::ios::binary) << now;
      GTEST_SKIP() << "recorded " << path;
    }
    const std::string recorded = read_file(path);
    ASSERT_FALSE(recorded.empty()) << "no record " << path;
    EXPECT_EQ(now, recorded);
  }

  std::unique_ptr<::testing_support::FightLevels> levels_;
  std::unique_ptr<engine::Runtime> runtime_;
  FightStatistics last_stats_;
};

// Level 1 from the main menu through its start panel to a win and back to the level select.
TEST_F(FightReplay, LevelOneFromTheMenuToAWin) {
  engine::Random::seed(1);
  runtime_->load_scene("Main");
  play("level1_win.txt", 21);
  EXPECT_EQ(runtime_->current_scene().name(), "Levels");
  compare_with("level1_win.txt");
}

// A late level with a strong ship, steered by a recorded finger that dodges and meets the
// prizes, paused and resumed, won, and left through the win panel for the level select.
TEST_F(FightReplay, LateLevelDodgedPausedResumedAndWon) {
  const char* rows[5][5] = {{"A2^", "D1^", "D1^", "D1^", "A2^"},
                            {"A4^", "E0^", "D1^", "E1^", "A4^"},
                            {"A3^", "H0^", "o0^", "H0^", "A3^"},
                            {"B2^", "A4^", "B1^", "A4^", "B2^"},
                            {"", "C1^", "D1^", "C1^", ""}};
  ShipGrid grid(GlobalVariables::ShipMaxSizeY, GlobalVariables::ShipMaxSizeX,
                std::string(kEmptyCell));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
      if (*rows[y][x]) grid(y, x) = rows[y][x];
  GlobalVariables::PlayerShipParts = grid;
  GlobalVariables::game_started = true;
  GlobalVariables::level = 90;
  GlobalVariables::level_max = 90;
  engine::Random::seed(90);
  runtime_->load_scene("Play");
  play("level90_fight.txt", 22);
  EXPECT_EQ(runtime_->current_scene().name(), "Levels");
  compare_with("level90_fight.txt");
}

}  // namespace
}  // namespace game
