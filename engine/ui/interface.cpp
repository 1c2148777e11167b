/*
 * Connects pointer events and drawing to a runtime; the renderer captures the bare graphics
 * pointer, which must outlive its use there.
 */
#include "engine/ui/interface.h"

#include "engine/core/runtime.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphics.h"

namespace engine {

void install_interface(Runtime& runtime, Graphics* graphics) {
  EventSystem::install(runtime);
  Graphics::set_current(graphics);
  if (graphics) {
    runtime.set_renderer([graphics](Scene& scene) { graphics->draw(scene); });
  } else {
    runtime.set_renderer(nullptr);
  }
}

}  // namespace engine
