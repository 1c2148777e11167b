#include "app/program.h"

#include <cstdio>
#include <utility>

#include "app/game_options.h"
#include "app/scenes.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/host/main_loop.h"

namespace app {

int run_program(const engine::CommandLineOptions& options, engine::InputScript script) {
  engine::Runtime runtime;
  register_scenes(runtime);
  const std::string first_scene = options.scene.value_or(kFirstScene);
  if (!runtime.has_scene(first_scene)) {
    std::fprintf(stderr, "gridfleet: unknown scene \"%s\"\n", first_scene.c_str());
    return 2;
  }
  engine::Application::set_dev_run(options.dev);
  if (options.seed) engine::Random::seed(*options.seed);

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
  loop.script = std::move(script);
  int status = 0;
  {
    auto main_loop = engine::MainLoop::create(runtime, loop);
    if (!main_loop) return 1;
    runtime.load_scene(first_scene);
    status = main_loop->run();
  }
  engine::MainLoop::shut_down();
  return status;
}

}  // namespace app
