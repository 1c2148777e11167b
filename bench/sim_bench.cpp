// The fight simulator against the clock: one fight of the real "Play" scene per iteration,
// its building included. "fight_s" is the simulated fight time, "x_real_time" how many
// times faster than real time it ran, "ms_per_60s" what a minute of fight costs.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/strong_ship.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/resources.h"
#include "game/rules/global_variables.h"
#include "game/rules/ship_grid.h"
#include "tools/sim/fight_sim.h"
#include "tools/sim/ship_file.h"

namespace {

using game::GlobalVariables;
namespace sim = game::sim;

void run(benchmark::State& state, const sim::FightSetup& setup) {
  engine::Log::set_quiet(true);
  const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                     ("gridfleet-sim-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  engine::Files::set_data_dir(data.string());
  double fight_seconds = 0;
  for (auto _ : state) {
    GlobalVariables::restore_initial_state();
    const auto result = sim::run_fight(setup);
    if (!result) {
      state.SkipWithError("the fight did not run");
      break;
    }
    fight_seconds += static_cast<double>(result->frames) / 60.0;
  }
  const double per = fight_seconds / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["fight_s"] = per;
  // Simulated seconds per second of the benchmark's own time.
  state.counters["x_real_time"] = benchmark::Counter(fight_seconds, benchmark::Counter::kIsRate);
  // The benchmark's seconds per simulated minute, in milliseconds.
  state.counters["ms_per_60s"] = benchmark::Counter(
      fight_seconds / 60000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  engine::Files::set_data_dir("");
}

// A minute of fight in which nobody can win: blocks against the unarmed ship of a level of
// the benchmark's own, both ships whole all the way.
void BM_SimMinuteNoGuns(benchmark::State& state) {
  const std::filesystem::path assets = std::filesystem::temp_directory_path() /
                                       ("gridfleet-sim-assets-" + std::to_string(::getpid()));
  std::filesystem::create_directories(assets / "levels");
  std::ofstream(assets / "levels" / "1.txt")
      << ",,,,,,,,,\n,,,,,,,,,\n,,,,,,,,,\n,,,,,,,,,\n,,,,D0^,,,,,\n"
         ",,,D0^,D0^,D0^,,,,\n,,,D0^,O0^,D0^,,,,\n,,,,,,,,,\n,,,,,,,,,\n,,,,,,,,,\n";
  engine::Resources::set_assets_dir(assets);
  const game::ShipGrid ship = sim::parse_ship_text(",,,,\n,,,,\n,,D0^,,\n,D0^,o0^,D0^,\n,,,,\n")
                                  .ship.value_or(game::default_player_ship());
  run(state, {1, ship, static_cast<sim::Policy>(state.range(0)), 1, 60});
  engine::Resources::set_assets_dir({});
  std::error_code ec;
  std::filesystem::remove_all(assets, ec);
}
BENCHMARK(BM_SimMinuteNoGuns)
    ->Arg(static_cast<int>(sim::Policy::Hold))
    ->Arg(static_cast<int>(sim::Policy::Dodge))
    ->Unit(benchmark::kMillisecond);

// Packaged levels: shots, hits, prizes and the end of a fight, with the default ship
// (SimLevel/LEVEL/POLICY/0) or a full ship of strong parts (SimLevel/LEVEL/POLICY/1).
void BM_SimLevel(benchmark::State& state) {
  const game::ShipGrid ship =
      state.range(2) ? bench::full_strong_ship() : game::default_player_ship();
  run(state,
      {static_cast<int>(state.range(0)), ship, static_cast<sim::Policy>(state.range(1)), 1, 60});
}
constexpr int kDodge = static_cast<int>(sim::Policy::Dodge);
constexpr int kHold = static_cast<int>(sim::Policy::Hold);
BENCHMARK(BM_SimLevel)
    ->ArgNames({"level", "policy", "strong"})
    ->Args({27, kDodge, 0})
    ->Args({60, kHold, 0})
    ->Args({60, kDodge, 0})
    ->Args({110, kDodge, 0})
    ->Args({120, kDodge, 0})
    ->Args({27, kDodge, 1})
    ->Args({60, kDodge, 1})
    ->Args({110, kDodge, 1})
    ->Args({120, kDodge, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
