#include "app/program.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <memory>
#include <utility>

#include "app/browser.h"
#include "app/scenes.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "engine/platform/main_loop.h"

namespace app {

int run_program(const engine::CommandLineOptions& options, engine::InputScript script) {
  // On the heap: in a web page the runtime outlives this function.
  auto runtime_owner = std::make_unique<engine::Runtime>();
  engine::Runtime& runtime = *runtime_owner;
  register_scenes(runtime);
  if (!runtime.has_scene(options.scene)) {
    std::fprintf(stderr, "gridfleet: unknown scene \"%s\"\n", options.scene.c_str());
    return 2;
  }
  engine::Application::set_dev_run(options.dev);
  if (options.seed) engine::Random::seed(*options.seed);

  engine::MainLoopOptions loop;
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
    runtime.load_scene(options.scene);
#ifdef __EMSCRIPTEN__
    // The browser runs the frames from here on, after main() has returned.
    run_in_browser(std::move(runtime_owner), std::move(main_loop));
    return 0;
#endif
    status = main_loop->run();
  }
  SDL_Quit();
  return status;
}

}  // namespace app
