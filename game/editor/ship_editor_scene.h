#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace game {

// The ship editor ("ShipEditor"): the player's ship grid and storage as parts to drag, the
// details panel, the power and defence line; in a development run the level builder.
void build_ship_editor_scene(engine::Scene& scene);

// The part codes the level builder's palette offers, in palette order.
const std::vector<std::string>& builder_palette_codes();

}  // namespace game
