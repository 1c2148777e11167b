// The busiest fight: level 120's enemy against a full player ship of strong parts, in the real
// "Play" scene, one 1/60 s frame per iteration. Four lines, each the time per frame of:
//   update              input, start steps and every component's per-frame step
//   physics             the physics steps with their contacts (hits), timed calls (beams,
//                       the asteroid) and the end-of-frame destruction
//   update_and_physics  the two together: the frame's game work
//   draw                drawing the frame through SDL's software renderer at 540 x 960
// (The Time column is the phase's mean; CPU is the whole frame, reopening included.) The
// counters "median_us", "p99_us" and "max_us" are the phase's median, 99th percentile and
// longest frame. A fight that ends (one side destroyed) is opened again, its first second not
// counted; "shots" is the mean number of shots in flight per frame, "fights" how many were
// opened.
// Run: build/gridfleet_bench --benchmark_filter=BusiestFight
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/strong_ship.h"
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

namespace {

using game::GlobalVariables;
using Clock = std::chrono::steady_clock;

Clock::time_point g_updates_done;

// The end of the frame's updates: its per-frame step is made to run after every other one.
// Components run in the order they were made, so whenever something was made after it (the
// ships at the fight's start, shots, effects and prizes later) it is made again, last.
class UpdatesDone : public engine::ComponentOf<UpdatesDone> {
 public:
  void update() override { g_updates_done = Clock::now(); }
};

void keep_updates_done_last(engine::Scene& scene) {
  const auto& all = scene.components();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if ((*it)->destroyed()) continue;
    if (dynamic_cast<UpdatesDone*>(*it)) return;
    break;
  }
  if (engine::Object* old = scene.find("UpdatesDone")) scene.destroy(old);
  scene.create_object("UpdatesDone")->add_component<UpdatesDone>();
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
  runtime.add_input_handler([&](engine::Scene& scene) {
    keep_updates_done_last(scene);
    frame_start = Clock::now();
  });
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
    GlobalVariables::PlayerShipParts = bench::full_strong_ship();
    GlobalVariables::astroid_shown_percentage = 100;  // an asteroid in every fight
    engine::Random::seed(120);
    runtime.load_scene("Play");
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
  std::vector<double> frames;
  frames.reserve(1 << 16);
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
    double t = 0;
    switch (phase) {
      case kUpdate:
        t = u;
        break;
      case kPhysics:
        t = p;
        break;
      case kUpdateAndPhysics:
        t = u + p;
        break;
      case kDraw:
        t = d;
        break;
    }
    state.SetIterationTime(t);
    frames.push_back(t);
  }
  if (!frames.empty()) {
    std::sort(frames.begin(), frames.end());
    auto at = [&](double q) {
      return 1e6 * frames[std::min(frames.size() - 1, static_cast<size_t>(q * frames.size()))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = 1e6 * frames.back();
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
