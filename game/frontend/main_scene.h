#pragma once

namespace engine {
class Scene;
}

namespace game {

// The main menu ("Main"): title, version, start, reset of the save file, exit.
void build_main_scene(engine::Scene& scene);

}  // namespace game
