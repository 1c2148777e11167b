// A fight's physics load (two ships of 50 parts each and 300 shots in flight, one frame per
// iteration at 60 frames a second), on the engine and on bare Box2D in the same run.
// Run: build/gridfleet_bench --benchmark_filter=FightPhysics
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "fight_physics_scene.h"
#include "tests/heap/heap_count.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_of(void (*frame)(void*), void* what) {
  const auto start = Clock::now();
  frame(what);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Each iteration runs one engine frame and one bare frame, in turn, so that both see the same
// machine. The time shown is the engine's frame; `bare_us` is the bare one, `ratio` the
// engine's over the bare.
void BM_FightPhysicsFrame(benchmark::State& state) {
  double check_hits = 0;
  {
    // The same trigger reports in every build: the engine's in its first 600 frames, in a
    // world of its own, made before the timed one (one runtime at a time).
    bench_fight::EngineFight check;
    for (int i = 0; i < 600; ++i)
      check.frame();
    check_hits = static_cast<double>(check.hits);
  }
  const long before_build = heap_count::allocations();
  bench_fight::EngineFight ours;
  const long build_allocations = heap_count::allocations() - before_build;
  bench_fight::BareFight bare;
  for (int i = 0; i < 10; ++i) {  // bodies made, everything started
    ours.frame();
    bare.frame();
  }
  ours.hits = bare.hits = 0;
  double ours_s = 0, bare_s = 0;
  long allocations = 0, frames_allocating = 0;
  for (auto _ : state) {
    const long before = heap_count::allocations();
    const double t =
        seconds_of([](void* p) { static_cast<bench_fight::EngineFight*>(p)->frame(); }, &ours);
    allocations += heap_count::allocations() - before;
    if (heap_count::allocations() - before > 0) ++frames_allocating;
    bare_s += seconds_of([](void* p) { static_cast<bench_fight::BareFight*>(p)->frame(); }, &bare);
    ours_s += t;
    state.SetIterationTime(t);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["hits_in_600_frames"] = check_hits;
  state.counters["bare_us"] = bare_s / n * 1e6;
  state.counters["ratio"] = ours_s / bare_s;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
  state.counters["frames_allocating"] = static_cast<double>(frames_allocating);
  state.counters["allocs_to_build"] = static_cast<double>(build_allocations);
  state.counters["hits_per_frame"] = static_cast<double>(ours.hits) / n;
  state.counters["bare_hits_per_frame"] = static_cast<double>(bare.hits) / n;
  state.counters["steps"] =
      static_cast<double>(ours.runtime.current_scene().physics().step_count());
}
BENCHMARK(BM_FightPhysicsFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The bare reference alone (for a profile of Box2D's share).
void BM_FightPhysicsBareFrame(benchmark::State& state) {
  bench_fight::BareFight bare;
  for (int i = 0; i < 10; ++i)
    bare.frame();
  for (auto _ : state)
    bare.frame();
}
BENCHMARK(BM_FightPhysicsBareFrame)->Unit(benchmark::kMicrosecond);

// The engine alone (for a profile of the engine's share).
void BM_FightPhysicsEngineFrame(benchmark::State& state) {
  bench_fight::EngineFight ours;
  for (int i = 0; i < 10; ++i)
    ours.frame();
  for (auto _ : state)
    ours.frame();
}
BENCHMARK(BM_FightPhysicsEngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
