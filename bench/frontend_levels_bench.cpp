// Time of the level select's scene start: building the scene, then its first frame, in which
// the save is written and the 120 level buttons are made (with the start panel of the current
// level opening by itself). The level files are read once beforehand, as the first visit of
// a process does. Run: build/gridfleet_bench --benchmark_filter=LevelSelect
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/files.h"
#include "game/flow/game_scenes.h"
#include "game/rules/global_variables.h"

namespace {

using game::GlobalVariables;

void BM_LevelSelectSceneStart(benchmark::State& state) {
  GlobalVariables::restore_initial_state();
  GlobalVariables::Update_enemy_levels_parts();
  const auto dir =
      std::filesystem::temp_directory_path() / ("gridfleet-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::Files::set_data_dir(dir.string());
  engine::Log::set_quiet(true);

  engine::Runtime runtime;
  game::register_game_scenes(runtime);
  GlobalVariables::level_max = 60;
  for (auto _ : state) {
    GlobalVariables::game_started = true;
    GlobalVariables::level = 60;
    runtime.load_scene("Levels");
    runtime.run_frame(1.0f / 60);
    benchmark::DoNotOptimize(runtime.current_scene().object_count());
  }
  state.counters["objects"] = static_cast<double>(runtime.current_scene().object_count());

  engine::Log::set_quiet(false);
  engine::Files::set_data_dir("");
  std::filesystem::remove_all(dir);
  GlobalVariables::restore_initial_state();
}
BENCHMARK(BM_LevelSelectSceneStart)->Unit(benchmark::kMillisecond);

}  // namespace
