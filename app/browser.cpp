// The web build's side of main(): the rest of the program is the same as on a desktop.
#ifdef __EMSCRIPTEN__
#include "app/browser.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/core/object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/host/main_loop.h"

namespace app {
namespace {

// Never freed: the page ends without running destructors.
struct Program {
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<engine::MainLoop> loop;
};
Program& program() {
  static Program* p = new Program();
  return *p;
}

EM_JS(void, tell_page_game_ended, (int status), {
  if (Module.onGameEnded) Module.onGameEnded(status);
});

// The page takes a new build of the game by reloading itself, which it may do only while
// nothing would be lost: not in a fight or the ship editor, whose outcome reaches the save file
// only when the level select starts again.
EM_JS(void, tell_page_busy, (int busy), {
  if (Module.onBusyChanged) Module.onBusyChanged(!!busy);
});

bool busy_in(const std::string& scene) {
  return scene == "Play" || scene == "ShipEditor";
}

std::string scene_on_screen() {
  engine::Runtime* runtime = engine::Runtime::get_if();
  return runtime && runtime->has_current_scene() ? runtime->current_scene().name() : "";
}

void run_frame() {
  Program& p = program();
  const std::string before = scene_on_screen();
  const bool running = p.loop->run_one_frame();
  // Told once the scene has run a whole frame, so that its start (and the save the level
  // select makes there) is behind it.
  static int told = -1;
  const std::string after = scene_on_screen();
  if (!after.empty() && after == before && static_cast<int>(busy_in(after)) != told) {
    told = busy_in(after);
    tell_page_busy(told);
  }
  if (running) return;
  // Exit was pressed: the last picture stays and the page says the game has ended.
  emscripten_cancel_main_loop();
  tell_page_game_ended(p.loop->exit_code());
}

}  // namespace

void run_in_browser(std::unique_ptr<engine::Runtime> runtime,
                    std::unique_ptr<engine::MainLoop> loop) {
  program().runtime = std::move(runtime);
  program().loop = std::move(loop);
  // 0 frames a second: the browser's animation frames set the pace. No simulated endless
  // loop: main() returns normally and the page keeps the program running.
  emscripten_set_main_loop(run_frame, 0, 0);
}

}  // namespace app

// For the page: a piece of music it fetched after the first screen is in the game's files now.
extern "C" EMSCRIPTEN_KEEPALIVE void gridfleet_music_arrived() {
  engine::Audio::music_arrived();
}

// For the page and its browser test: the name of the scene on screen, "" before the first.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gridfleet_scene_name() {
  engine::Runtime* runtime = engine::Runtime::get_if();
  if (!runtime || !runtime->has_current_scene()) return "";
  return runtime->current_scene().name().c_str();
}

// For the browser test, which presses buttons wherever the layout puts them: the centre of
// the shown object called NAME in the scene on screen, as "x y" in logical screen pixels
// (the 1080 x 1920 reference screen, y down), or "" when no such object is shown.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gridfleet_screen_point_of(const char* name) {
  static char text[64];
  text[0] = 0;
  engine::Runtime* runtime = engine::Runtime::get_if();
  if (!runtime || !runtime->has_current_scene() || !name) return text;
  engine::Scene& scene = runtime->current_scene();
  engine::Object* o = scene.find(name);
  if (!o || !o->active_in_hierarchy()) return text;
  const engine::Vec2 world = o->rect() ? o->rect()->world_rect().center() : o->position();
  const engine::Vec2 at = scene.camera().world_to_screen(world);
  std::snprintf(text, sizeof text, "%.1f %.1f", static_cast<double>(at.x),
                static_cast<double>(at.y));
  return text;
}
#endif
