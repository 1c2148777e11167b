// The busiest fight: level 120's enemy against a full player ship of strong parts, in the real
// "Play" scene, one 1/60 s frame per iteration. Four lines, each the time per frame of:
//   update              input, start steps and every component's per-frame step
//   physics             the physics steps with their contacts (hits), timed calls (beams,
//                       the asteroid) and the end-of-frame destruction
//   update_and_physics  the two together: the frame's game work
//   draw                drawing the frame through SDL's software renderer at 540 x 960
// (The Time column is the phase's; CPU is the whole frame, reopening included.)
// A fight that ends (one side destroyed) is opened again, its first second not counted;
// "shots" is the mean number of shots in flight per frame, "fights" how many were opened.
// Run: build/gridfleet_bench --benchmark_filter=BusiestFight
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/files.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/graphics.h"
#include "game/flow/game_scenes.h"
#include "game/rules/global_variables.h"
#include "game/rules/grid.h"
#include "game/rules/ship_grid.h"

namespace {

using game::GlobalVariables;
using Clock = std::chrono::steady_clock;

Clock::time_point g_updates_done;

// Created after the scene is built, so its per-frame step runs after every other one made by
// the scene: it marks the end of the frame's updates. (Effects and prizes cloned later in
// the fight update after it; they are few and do little.)
class UpdatesDone : public engine::ComponentOf<UpdatesDone> {
 public:
  void update() override { g_updates_done = Clock::now(); }
};

// Every cell of the 5 x 5 grid holds a strong part: octagon fire, miniguns, lasers, laser
// blasts, big anti-lasers, shields of both kinds, healers, the heavy block.
game::ShipGrid full_strong_ship() {
  const char* rows[5][5] = {{"A4^", "B3^", "A3^", "B3^", "A4^"},
                            {"A3^", "E2^", "B2^", "E1^", "A3^"},
                            {"B4^", "H0^", "o0^", "H0^", "B4^"},
                            {"A3^", "C1^", "E0^", "C1^", "A3^"},
                            {"D1^", "A4^", "B2^", "A4^", "D1^"}};
  game::ShipGrid grid(GlobalVariables::ShipMaxSizeY, GlobalVariables::ShipMaxSizeX,
                      std::string(game::kEmptyCell));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
      grid(y, x) = rows[y][x];
  return grid;
}

enum Phase { kUpdate, kPhysics, kUpdateAndPhysics, kDraw };

void BM_BusiestFight(benchmark::State& state, Phase phase) {
  GlobalVariables::restore_initial_state();
  const auto dir =
      std::filesystem::temp_directory_path() / ("gridfleet-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::Files::set_data_dir(dir.string());
  engine::Log::set_quiet(true);

  engine::SurfaceRenderer renderer(540, 960);
  engine::Graphics graphics(renderer);
  engine::Graphics::set_current(&graphics);
  engine::Runtime runtime;
  game::register_game_scenes(runtime);

  Clock::time_point frame_start, draw_start, draw_end;
  runtime.add_input_handler([&](engine::Scene&) { frame_start = Clock::now(); });
  // Only the drawing line draws: drawing costs far more than the rest and would make the
  // other lines take minutes to run.
  if (phase == kDraw) {
    runtime.set_renderer([&](engine::Scene& scene) {
      draw_start = Clock::now();
      graphics.draw(scene);
      draw_end = Clock::now();
    });
  } else {
    runtime.set_renderer([&](engine::Scene&) { draw_start = draw_end = Clock::now(); });
  }

  constexpr float kFrame = 1.0f / 60;
  auto open_fight = [&] {
    GlobalVariables::game_started = true;
    GlobalVariables::level = 120;
    GlobalVariables::PlayerShipParts = full_strong_ship();
    GlobalVariables::astroid_shown_percentage = 100;  // an asteroid in every fight
    engine::Random::seed(120);
    runtime.load_scene("Play");
    runtime.current_scene().create_object("UpdatesDone")->add_component<UpdatesDone>();
    // The first second: ships slide in, every part starts, the first shots are fired.
    runtime.run_frames(60, kFrame);
  };
  auto ended = [] {
    return GlobalVariables::enemy_destroyed || GlobalVariables::player_destroyed ||
           GlobalVariables::level_ended;
  };

  open_fight();
  int fights = 1;
  double shots = 0;
  for (auto _ : state) {
    if (ended()) {
      open_fight();
      ++fights;
    }
    runtime.run_frame(kFrame);
    if (engine::Object* fires = runtime.current_scene().find("Fires_group"))
      shots += static_cast<double>(fires->child_count());
    const double u = std::chrono::duration<double>(g_updates_done - frame_start).count();
    const double p = std::chrono::duration<double>(draw_start - g_updates_done).count();
    const double d = std::chrono::duration<double>(draw_end - draw_start).count();
    switch (phase) {
      case kUpdate:
        state.SetIterationTime(u);
        break;
      case kPhysics:
        state.SetIterationTime(p);
        break;
      case kUpdateAndPhysics:
        state.SetIterationTime(u + p);
        break;
      case kDraw:
        state.SetIterationTime(d);
        break;
    }
  }
  state.counters["objects"] = static_cast<double>(runtime.current_scene().object_count());
  state.counters["fights"] = static_cast<double>(fights);
  state.counters["shots"] = benchmark::Counter(shots, benchmark::Counter::kAvgIterations);

  engine::Graphics::set_current(nullptr);
  engine::Log::set_quiet(false);
  engine::Files::set_data_dir("");
  std::filesystem::remove_all(dir);
  GlobalVariables::restore_initial_state();
}
BENCHMARK_CAPTURE(BM_BusiestFight, update, kUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BusiestFight, physics, kPhysics)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BusiestFight, update_and_physics, kUpdateAndPhysics)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BusiestFight, draw, kDraw)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
