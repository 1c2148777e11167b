// Time from nothing to the first drawn frame of the main menu, as the program starts: a new
// runtime with the game's scenes, new graphics (so every picture is met for the first time),
// the scene built, its first frame run and drawn. Drawn by SDL's software renderer at the
// window's default size (what a window shows) and by the recording renderer of --headless
// runs. The whole program, window and process start included, is timed by
// bench/start_to_first_frame.sh. Run: build/gridfleet_bench --benchmark_filter=Start
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/files.h"
#include "engine/render/headless_renderer.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/graphics.h"
#include "engine/ui/interface.h"
#include "game/flow/game_scenes.h"
#include "game/rules/global_variables.h"

namespace {

using game::GlobalVariables;

void BM_StartToFirstFrame(benchmark::State& state) {
  const bool window = state.range(0) != 0;
  const auto dir = std::filesystem::temp_directory_path() /
                   ("gridfleet-start-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::Files::set_data_dir(dir.string());
  engine::Log::set_quiet(true);
  int rasterised = 0;
  for (auto _ : state) {
    GlobalVariables::restore_initial_state();
    std::unique_ptr<engine::Renderer> renderer;
    if (window) {
      renderer = std::make_unique<engine::SurfaceRenderer>(540, 960);
    } else {
      renderer = std::make_unique<engine::HeadlessRenderer>(540, 960);
    }
    engine::Graphics graphics(*renderer);
    engine::Runtime runtime;
    game::register_game_scenes(runtime);
    engine::install_interface(runtime, &graphics);
    runtime.load_scene("Main");
    runtime.run_frame(1.0f / 60);
    graphics.present();
    rasterised = graphics.pictures().rasterisations();
    engine::install_interface(runtime, nullptr);
  }
  state.counters["pictures_rasterised"] = rasterised;
  engine::Log::set_quiet(false);
  engine::Files::set_data_dir("");
  std::filesystem::remove_all(dir);
  GlobalVariables::restore_initial_state();
}
BENCHMARK(BM_StartToFirstFrame)
    ->Arg(1)
    ->Arg(0)
    ->ArgNames({"window"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
