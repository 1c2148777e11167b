#include "game/frontend/ship_preview.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "game/data/global_variables.h"
#include "game/data/ship_grid.h"

namespace game {

void ShipPreview::start() {
  const ShipGrid& ship = GlobalVariables::PlayerShipParts;
  engine::Scene& scene = object()->scene();
  const float half_x = static_cast<float>(ship.cols() - 1) / 2;
  const float half_y = static_cast<float>(ship.rows() - 1) / 2;
  for (int y = 0; y < ship.rows(); ++y) {
    for (int x = 0; x < ship.cols(); ++x) {
      // Row 0 is the top of the ship.
      const engine::Vec2 at{(static_cast<float>(x) - half_x) * cell_size,
                            (half_y - static_cast<float>(y)) * cell_size};
      engine::Object* slot = scene.create_ui_object("Slot", object());
      slot->rect()->size = {cell_size, cell_size};
      slot->rect()->anchored_position = at;
      slot->add_component<engine::Image>("images/Slot")->raycast_target = false;
      const std::string& cell = ship(y, x);
      if (cell.size() < 3 || cell == kEmptyCell) continue;
      engine::Object* part = scene.create_ui_object(cell, slot);
      part->rect()->size = {cell_size * 0.9f, cell_size * 0.9f};
      part->set_local_rotation(static_cast<float>(get_angle(std::string_view(cell).substr(2, 1))));
      part->add_component<engine::Image>("images/" + part_code(cell))->raycast_target = false;
    }
  }
}

}  // namespace game
