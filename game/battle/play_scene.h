#pragma once

#include "engine/core/scene.h"

namespace game {

// The fight: the controller, both ship roots, the part and effect templates, the groups that
// hold shots, prizes, asteroids and effects, the screen's borders, the title, the debug box
// and the panels.
void build_play_scene(engine::Scene& scene);

}  // namespace game
