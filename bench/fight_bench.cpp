// The busiest fight: level 120's enemy against a full player ship of strong parts, in the real
// "Play" scene, one 1/60 s frame per iteration. Four lines, each the time per frame of:
//   update              input, start steps and every component's per-frame step
//   physics             the physics steps with their contacts (hits), timed calls (beams,
//                       the asteroid) and the end-of-frame destruction
//   update_and_physics  the two together: the frame's game work
//   draw                drawing the frame through SDL's software renderer at 540 x 960
//   draw_opengl         the same, and presented, through the renderer of the game's window
//                       forced to OpenGL (SDL_RENDER_DRIVER=opengl), hidden, 540 x 960,
//                       without vsync; needs a display (xvfb-run), skipped without one
// (The Time column is the phase's mean; CPU is the whole frame, reopening included.) The
// counters "median_us", "p99_us" and "max_us" are the phase's median, 99th percentile and
// longest frame. A fight that ends (one side destroyed) is opened again, its first second not
// counted; "shots" is the mean number of shots in flight per frame, "fights" how many were
// opened; "allocs" the mean number of heap allocations a frame makes (the drawing included on
// the drawing lines), "allocating" the share of frames that make any; "steady_allocs" and
// "steady_allocating" the same over the frames of a fight going on (not the frame a ship goes
// in, nor those after it), "steady_physics_allocs" how many of those come in the physics
// step (its hits included); "draws" the pictures,
// fills and texts a drawn frame holds; on the software drawing line "cpu_us" is the processor
// time the drawing thread took, which a busy machine inflates less than the time on the clock
// (OpenGL's rasteriser works in threads of its own).
// Run: build/gridfleet_bench --benchmark_filter=BusiestFight
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/strong_ship.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/host/window.h"
#include "engine/platform/files.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/graphics.h"
#include "game/flow/game_scenes.h"
#include "game/rules/global_variables.h"
#include "tests/heap/heap_count.h"

namespace {

using game::GlobalVariables;
using Clock = std::chrono::steady_clock;

double thread_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

enum Phase { kUpdate, kPhysics, kUpdateAndPhysics, kDraw, kDrawOpenGL };

void BM_BusiestFight(benchmark::State& state, Phase phase) {
  GlobalVariables::restore_initial_state();
  const auto dir =
      std::filesystem::temp_directory_path() / ("gridfleet-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::Files::set_data_dir(dir.string());
  engine::Log::set_quiet(true);

  // The window the game opens, forced to OpenGL (where there is no graphics device the game
  // draws in software; here Mesa's rasteriser stands in for a phone's or desktop's GPU),
  // hidden and without vsync so that presenting waits for nothing but the picture.
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::SurfaceRenderer> surface;
  if (phase == kDrawOpenGL) {
    setenv("SDL_RENDER_DRIVER", "opengl", 1);
    window = engine::Window::open("bench", 540, 960, {.hidden = true, .vsync = false});
    unsetenv("SDL_RENDER_DRIVER");
    if (!window) {
      state.SkipWithError("no window (run under xvfb-run)");
      return;
    }
  } else {
    surface = std::make_unique<engine::SurfaceRenderer>(540, 960);
  }
  engine::SdlRenderer& renderer = window ? window->renderer() : *surface;
  engine::Graphics graphics(renderer);
  engine::Graphics::set_current(&graphics);
  engine::Runtime runtime;
  game::register_game_scenes(runtime);

  Clock::time_point frame_start, updates_done, draw_start, draw_end;
  double cpu_start = 0, cpu_end = 0;
  long physics_allocations = 0;  // this frame's, in the physics step
  runtime.add_input_handler([&](engine::Scene&) { frame_start = Clock::now(); });
  runtime.set_step_observer([&](engine::Runtime::FrameStep step, bool ended) {
    using Step = engine::Runtime::FrameStep;
    if (step == Step::Updates && ended) updates_done = Clock::now();
    if (step == Step::Physics) {
      const long now = heap_count::allocations();
      physics_allocations = ended ? now - physics_allocations : now;
    }
  });
  // Only the drawing line draws: drawing costs far more than the rest and would make the
  // other lines take minutes to run.
  if (phase == kDraw || phase == kDrawOpenGL) {
    runtime.set_renderer([&](engine::Scene& scene) {
      draw_start = Clock::now();
      cpu_start = thread_seconds();
      graphics.draw(scene);
      // Shown, as the game shows every frame: the picture has to be finished for it.
      if (phase == kDrawOpenGL) renderer.present();
      draw_end = Clock::now();
      cpu_end = thread_seconds();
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
  double shots = 0, allocations = 0, allocating = 0, draws = 0, draw_cpu = 0;
  double steady = 0, steady_allocations = 0, steady_allocating = 0, steady_in_physics = 0;
  std::vector<double> frames;
  frames.reserve(1 << 16);
  for (auto _ : state) {
    if (ended()) {
      open_fight();
      ++fights;
    }
    const long before = heap_count::allocations();
    runtime.run_frame(kFrame);
    const long made = heap_count::allocations() - before;
    allocations += static_cast<double>(made);
    allocating += made > 0 ? 1 : 0;
    // A frame of the fight going on: the frame in which a ship goes (every part bursting,
    // the panels coming) and the frames after it are not.
    if (!ended()) {
      ++steady;
      steady_allocations += static_cast<double>(made);
      steady_allocating += made > 0 ? 1 : 0;
      steady_in_physics += static_cast<double>(physics_allocations);
    }
    draws += graphics.draw_count();
    draw_cpu += cpu_end - cpu_start;
    if (engine::Object* fires = runtime.current_scene().find("Fires_group"))
      shots += static_cast<double>(fires->child_count());
    const double u = std::chrono::duration<double>(updates_done - frame_start).count();
    const double p = std::chrono::duration<double>(draw_start - updates_done).count();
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
      case kDrawOpenGL:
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
  state.counters["allocs"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
  state.counters["allocating"] = benchmark::Counter(allocating, benchmark::Counter::kAvgIterations);
  if (steady > 0) {
    state.counters["steady_allocs"] = steady_allocations / steady;
    state.counters["steady_allocating"] = steady_allocating / steady;
    state.counters["steady_physics_allocs"] = steady_in_physics / steady;
  }
  if (phase == kDraw || phase == kDrawOpenGL)
    state.counters["draws"] = benchmark::Counter(draws, benchmark::Counter::kAvgIterations);
  if (phase == kDraw)
    state.counters["cpu_us"] =
        benchmark::Counter(draw_cpu * 1e6, benchmark::Counter::kAvgIterations);

  runtime.set_step_observer(nullptr);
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
BENCHMARK_CAPTURE(BM_BusiestFight, draw_opengl, kDrawOpenGL)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
