#pragma once

namespace engine {

class Runtime;
class Scene;

// The scene "ui-gallery": every control of the interface kit on one screen, working, so the
// kit can be looked at in a window and driven in tests.
void register_ui_gallery(Runtime& runtime);
void build_ui_gallery(Scene& scene);

}  // namespace engine
