#pragma once

namespace engine {
class Scene;
}

namespace game {

// The level select ("Levels"): the scrolling map of level buttons and the start panel.
void build_levels_scene(engine::Scene& scene);

}  // namespace game
