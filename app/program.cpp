#include "app/program.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <utility>

#include "app/browser.h"
#include "app/game_options.h"
#include "app/scenes.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/host/main_loop.h"
#include "engine/host/window.h"
#include "game/persistence/save_and_load.h"
#include "game/persistence/settings_file.h"
#include "game/persistence/sound_settings.h"
#include "tools/replay/input_recorder.h"

namespace app {

int run_program(const engine::CommandLineOptions& options, engine::InputScript script,
                const std::optional<std::string>& record, const std::string& replay_options) {
  // On the heap: in a web page the runtime and the recorder outlive this function.
  auto runtime_owner = std::make_unique<engine::Runtime>();
  engine::Runtime& runtime = *runtime_owner;
  register_scenes(runtime);
  const std::string first_scene = options.scene.value_or(kFirstScene);
  if (!runtime.has_scene(first_scene)) {
    std::fprintf(stderr, "gridfleet: unknown scene \"%s\"\n", first_scene.c_str());
    return 2;
  }
#ifndef __EMSCRIPTEN__
  // A window on no display would run the game where nobody sees it.
  if (!options.headless) {
    if (const auto problem = engine::Window::display_problem()) {
      std::fprintf(stderr, "gridfleet: %s; run with --headless to play without a window\n",
                   problem->c_str());
      return 2;
    }
  }
#endif
  engine::Application::set_dev_run(options.dev);
  // A recorded session is replayed with its seed: one is chosen when none was given.
  uint64_t seed = 0;
  if (options.seed) {
    seed = static_cast<uint64_t>(*options.seed);
  } else if (record) {
    // --seed takes 32 bits.
    seed = std::random_device{}();
  }
  if (options.seed || record) engine::Random::seed(seed);
  auto recorder_owner = std::make_unique<game::InputRecorder>();
  game::InputRecorder& recorder = *recorder_owner;
  if (record) {
    std::string error;
    if (!recorder.open(*record, seed, replay_options, error)) {
      std::fprintf(stderr, "gridfleet: --record: %s\n", error.c_str());
      return 2;
    }
  }

  engine::MainLoopOptions loop;
  loop.title = kWindowTitle;
  loop.headless = options.headless;
  loop.frames = options.frames;
  loop.seconds = options.seconds;
  loop.screenshot = options.screenshot;
  loop.screenshot_after = options.after.value_or(0);
  // A headless run that only has a script to go by ends a second after its last event.
  if (options.headless && !options.frames && !options.seconds && !options.screenshot)
    loop.stop_after_script = 1.0;
  // Replayed and recorded sessions go frame for frame as they will again.
  loop.fixed_frame_time = record.has_value() || !script.events().empty();
  loop.script = std::move(script);
  int status = 0;
  {
    auto main_loop = engine::MainLoop::create(runtime, loop);
    if (!main_loop) return 1;
    // The player's volumes from the first sound on, whichever scene comes first.
    game::apply_sound_settings(game::settings());
    if (record) game::record_input(runtime, recorder);
#ifdef __EMSCRIPTEN__
    // The page fetches the music once the first screen is up (web/shell.html).
    engine::Audio::set_music_arrives_later(true);
#endif
    runtime.load_scene(first_scene);
#ifdef __EMSCRIPTEN__
    // The browser runs the frames from here on, after main() has returned; the recorder
    // stays for as long as the page.
    recorder_owner.release();
    run_in_browser(std::move(runtime_owner), std::move(main_loop));
    return 0;
#endif
    status = main_loop->run();
    game::save_before_leaving();
  }
  engine::MainLoop::shut_down();
  if (record) {
    // A record cut short by a full disk must not pass for a whole one.
    std::string error;
    if (!recorder.close(error)) {
      std::fprintf(stderr, "gridfleet: --record: %s; the record is incomplete\n", error.c_str());
      if (status == 0) status = 1;
    }
  }
  return status;
}

}  // namespace app
