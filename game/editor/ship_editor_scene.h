#pragma once

#include "game/editor/editor_palette.h"

namespace engine {
class Scene;
}

namespace game {

// The ship editor ("ShipEditor"): the player's ship grid and storage as parts to drag, the
// details panel, the power and defence line; in a development run the level builder.
void build_ship_editor_scene(engine::Scene& scene);

}  // namespace game
