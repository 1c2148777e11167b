// The heap in use with a screen shown as in a window (SDL's software renderer at the default
// window size, so pictures are made at the size they are drawn): the level select, and the
// busiest fight (level 120 against a full player ship). `heap_MB` is what the process holds
// from malloc above what it held before the runtime was made (our objects, pictures, texts
// and what SDL allocates for them); `peak_MB` the most of it seen at the end of a frame;
// `process_MB` the whole process's heap then. Pictures and fonts kept for the process count
// in the first screen measured: run each alone for its own figure, e.g.
// build/gridfleet_bench --benchmark_filter=HeapBusiestFight
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/host/window.h"
#include "engine/platform/files.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/graphics.h"
#include "engine/ui/interface.h"
#include "game/flow/game_scenes.h"
#include "game/rules/global_variables.h"
#include "game/rules/ship_grid.h"

namespace {

using game::GlobalVariables;

double heap_in_use() {
  malloc_trim(0);
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd);
}

// Every cell of the player's grid taken: the base in the middle, guns, lasers, shields and
// armour around it.
game::ShipGrid full_player_ship() {
  game::ShipGrid grid(GlobalVariables::ShipMaxSizeY, GlobalVariables::ShipMaxSizeX, "A4^");
  const char* rows[5][5] = {{"A4^", "B4^", "A4^", "B4^", "A4^"},
                            {"D1^", "A4^", "E2^", "A4^", "D1^"},
                            {"A4^", "B4^", "o0^", "B4^", "A4^"},
                            {"D1^", "E2^", "C1^", "E2^", "D1^"},
                            {"S4^", "D1^", "H0^", "D1^", "S4^"}};
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
      grid(y, x) = rows[y][x];
  return grid;
}

void measure(benchmark::State& state, const char* scene, bool fight) {
  GlobalVariables::restore_initial_state();
  GlobalVariables::Update_enemy_levels_parts();
  const auto dir =
      std::filesystem::temp_directory_path() / ("gridfleet-heap-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::Files::set_data_dir(dir.string());
  engine::Log::set_quiet(true);
  double heap = 0, peak = 0, process = 0;
  size_t turned = 0;
  for (auto _ : state) {
    const double before = heap_in_use();
    {
      engine::Runtime runtime;
      game::register_game_scenes(runtime);
      engine::SurfaceRenderer renderer(engine::Window::kDefaultWidth,
                                       engine::Window::kDefaultHeight);
      engine::Screen::set_window_size(renderer.output_width(), renderer.output_height());
      engine::Graphics graphics(renderer);
      engine::install_interface(runtime, &graphics);
      GlobalVariables::game_started = true;
      GlobalVariables::level_max = 121;
      GlobalVariables::level = fight ? 120 : 60;
      if (fight) GlobalVariables::PlayerShipParts = full_player_ship();
      runtime.load_scene(scene);
      for (int frame = 0; frame < 180; ++frame) {
        runtime.run_frame(1.0f / 60);
        graphics.draw(runtime.current_scene());
        if (frame % 30 == 29) peak = std::max(peak, heap_in_use() - before);
      }
      process = heap_in_use();
      heap = process - before;
      turned = renderer.turned_bytes();
    }
  }
  state.counters["heap_MB"] = heap / (1 << 20);
  state.counters["peak_MB"] = peak / (1 << 20);
  state.counters["process_MB"] = process / (1 << 20);
  state.counters["turned_MB"] = static_cast<double>(turned) / (1 << 20);
  engine::Log::set_quiet(false);
  engine::Files::set_data_dir("");
  std::filesystem::remove_all(dir);
  GlobalVariables::restore_initial_state();
}

void BM_HeapLevelSelect(benchmark::State& state) {
  measure(state, "Levels", false);
}
BENCHMARK(BM_HeapLevelSelect)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HeapBusiestFight(benchmark::State& state) {
  measure(state, "Play", true);
}
BENCHMARK(BM_HeapBusiestFight)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
