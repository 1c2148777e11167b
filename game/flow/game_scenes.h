#pragma once

namespace engine {
class Runtime;
}

namespace game {

// The game's scenes by name: "Main", "Levels", "Play" and "ShipEditor".
void register_game_scenes(engine::Runtime& runtime);

}  // namespace game
