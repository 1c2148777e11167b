// A long headless run of restarted fights, to see that memory stays where it settles.
//
//   build/gridfleet_soak [--seconds S] [--every S]
//
// Plays fights of game time (default 30000 s) through the program's own headless main loop
// (silent audio, no window), each steered by the fight simulator's finger, on a round of
// levels from the easiest to the last. A fight is restarted as its restart button does
// (through the level select, which saves) once it has been won or lost, or after two
// minutes. Every `--every` seconds of game time (default 1500) it prints the heap in use
// (malloc's bytes, after giving back what is free) and the resident memory of the process.
// The last line compares the end with the figure after 3000 s.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/host/main_loop.h"
#include "engine/platform/files.h"
#include "game/battle/global_functions.h"
#include "game/flow/game_scenes.h"
#include "game/rules/global_variables.h"
#include "tools/sim/steering.h"

namespace {

using G = game::GlobalVariables;

constexpr double kFrame = 1.0 / 60;
constexpr double kLongestFight = 120;
// Time for the panel and the falling prizes after the outcome, before the restart.
constexpr double kAfterOutcome = 3;
constexpr double kCompareAt = 3000;
constexpr int kLevels[] = {1, 3, 8, 15, 25, 40, 60, 80, 100, 120};
constexpr int kFinger = 0;

double heap_mb() {
  malloc_trim(0);
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

double resident_mb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

bool read_seconds(const char* text, double& out) {
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (end == text || *end != '\0' || !(v > 0) || v > 1e6) return false;
  out = v;
  return true;
}

game::globalFunctions* fight_controller(engine::Runtime& runtime) {
  if (!runtime.has_current_scene() || runtime.current_scene().name() != "Play") return nullptr;
  engine::Object* o = runtime.current_scene().find("GlobalFunctions");
  return o ? o->get_component<game::globalFunctions>() : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  double total = 30000, every = 1500;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    double* target = a == "--seconds" ? &total : a == "--every" ? &every : nullptr;
    if (!target || i + 1 >= argc || !read_seconds(argv[++i], *target)) {
      std::fprintf(stderr, "usage: gridfleet_soak [--seconds S] [--every S]\n");
      return 2;
    }
  }
  const auto dir =
      std::filesystem::temp_directory_path() / ("gridfleet-soak-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::Files::set_data_dir(dir.string());
  engine::Log::set_quiet(true);
  engine::Random::seed(1);

  auto runtime = std::make_unique<engine::Runtime>();
  game::register_game_scenes(*runtime);
  engine::MainLoopOptions options;
  options.headless = true;
  auto loop = engine::MainLoop::create(*runtime, options);
  if (!loop) return 1;

  G::level_max = G::level_last + 1;
  G::level = kLevels[0];
  G::next_scene = "Play";
  runtime->load_scene("Levels");

  std::printf("%10s %8s %10s %12s\n", "game s", "fights", "heap MB", "resident MB");
  double time = 0, fight_start = 0, next_report = every;
  double ended_at = -1;  // when the fight was won or lost
  std::optional<double> compared_heap, compared_resident;
  double last_heap = 0, last_resident = 0;
  int fights = 1;
  size_t level_index = 0;
  std::unique_ptr<game::sim::Steering> steering;
  long fight_frames = 0;
  bool finger_down = false;
  while (time + kFrame / 2 < total) {
    game::globalFunctions* gf = fight_controller(*runtime);
    // The finger steers once the fight's ships are built, after its first frame.
    if (gf && !steering) steering = std::make_unique<game::sim::Steering>(game::sim::Policy::Dodge);
    if (gf && fight_frames > 0) {
      const std::optional<engine::Vec2> aim = steering->aim(*gf);
      engine::Scene& scene = runtime->current_scene();
      if (aim) {
        const engine::Vec2 screen = scene.camera().world_to_screen(*aim);
        if (finger_down)
          engine::Input::touch_move(kFinger, screen);
        else
          engine::Input::touch_down(kFinger, screen);
        finger_down = true;
      } else if (finger_down) {
        engine::Input::touch_up(kFinger, {540, 1500});
        finger_down = false;
      }
    }
    loop->run_one_frame();
    time += kFrame;
    if (gf) ++fight_frames;

    if (gf && ended_at < 0 && G::level_ended) ended_at = time;
    const bool over =
        ended_at >= 0 ? time - ended_at > kAfterOutcome : time - fight_start > kLongestFight;
    if (gf && over) {
      if (finger_down) engine::Input::touch_up(kFinger, {540, 1500});
      finger_down = false;
      // The prizes of thousands of wins would grow the player's storage (and the save) for
      // real; the soak looks for memory that nothing holds on purpose.
      G::storage.clear();
      G::user_new_parts_storage_location.clear();
      G::user_has_new_part = false;
      level_index = (level_index + 1) % std::size(kLevels);
      G::level = kLevels[level_index];
      G::next_scene = "Play";
      runtime->load_scene("Levels");
      steering.reset();
      fight_frames = 0;
      ended_at = -1;
      fight_start = time;
      ++fights;
    }

    if (time + kFrame / 2 >= next_report) {
      last_heap = heap_mb();
      last_resident = resident_mb();
      std::printf("%10.0f %8d %10.2f %12.2f\n", time, fights, last_heap, last_resident);
      std::fflush(stdout);
      if (!compared_heap && time + kFrame / 2 >= kCompareAt) {
        compared_heap = last_heap;
        compared_resident = last_resident;
      }
      next_report += every;
    }
  }
  if (compared_heap && *compared_heap > 0 && *compared_resident > 0)
    std::printf("at the end, of the figure after %.0f s: heap %.1f %%, resident %.1f %%\n",
                kCompareAt, 100.0 * last_heap / *compared_heap,
                100.0 * last_resident / *compared_resident);
  loop.reset();
  runtime.reset();
  engine::MainLoop::shut_down();
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return 0;
}
