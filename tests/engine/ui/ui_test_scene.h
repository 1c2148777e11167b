#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/render/headless_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphics.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"

namespace engine::testing {

// A runtime with the interface installed over a recording renderer, one scene built by the
// test, and a scripted mouse. Positions are world positions (the camera shows 1 unit per
// logical pixel, centred), turned into screen coordinates for Input.
class UiScene {
 public:
  explicit UiScene(std::function<void(Scene&)> build)
      : renderer_(1080, 1920), graphics_(std::make_unique<Graphics>(renderer_)) {
    Input::reset();
    Screen::reset();
    Log::clear();
    install_interface(runtime_, graphics_.get());
    runtime_.register_scene("test", std::move(build));
    runtime_.load_scene("test");
  }
  ~UiScene() { install_interface(runtime_, nullptr); }

  Scene& scene() { return runtime_.current_scene(); }
  Runtime& runtime() { return runtime_; }
  HeadlessRenderer& renderer() { return renderer_; }
  Graphics& graphics() { return *graphics_; }
  void frame() { runtime_.run_frame(1.0f / 60); }

  static Vec2 screen(Vec2 world) { return {world.x + 540, 960 - world.y}; }
  void press(Vec2 world) {
    Input::mouse_down(screen(world));
    frame();
  }
  void move(Vec2 world) {
    Input::mouse_move(screen(world));
    frame();
  }
  void release(Vec2 world) {
    Input::mouse_up(screen(world));
    frame();
  }
  void click(Vec2 world) {
    press(world);
    release(world);
  }
  // Press, move in steps, release: a drag from a to b.
  void drag(Vec2 a, Vec2 b, int steps = 4) {
    press(a);
    for (int i = 1; i <= steps; ++i)
      move(a + (b - a) * (static_cast<float>(i) / steps));
    release(b);
  }

 private:
  Runtime runtime_;
  HeadlessRenderer renderer_;
  std::unique_ptr<Graphics> graphics_;
};

// An interface object with an image that catches hits, centred at `pos`.
inline Object* ui_box(Scene& scene, const std::string& name, Object* parent, Vec2 pos, Vec2 size) {
  Object* o = scene.create_ui_object(name, parent);
  o->rect()->size = size;
  o->rect()->anchored_position = pos;
  o->add_component<Image>();
  return o;
}

}  // namespace engine::testing
