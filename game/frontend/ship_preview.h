#pragma once

#include "engine/core/component.h"

namespace game {

// Draws the player's ship, as saved, on a grid of slots under its own object: what the
// player has built greets them on the main menu.
class ShipPreview : public engine::ComponentOf<ShipPreview> {
 public:
  float cell_size = 96;

  // Runs after the save component's start, so that it shows the loaded ship.
  void start() override;
  // Draws the ship again, as the game state now holds it (after a reset of the game).
  void rebuild();
};

}  // namespace game
