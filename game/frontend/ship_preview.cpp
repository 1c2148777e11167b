/*
 * Draws the ship by clearing the object's children and building new ones from PlayerShipParts, so
 * repeated rebuilds do not pile up.
 */
#include "game/frontend/ship_preview.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/rules/global_variables.h"
#include "game/rules/ship_objects.h"

namespace game {

void ShipPreview::start() {
  rebuild();
}

void ShipPreview::rebuild() {
  // A child already marked for destruction is skipped, not destroyed twice.
  for (engine::Object* child : object()->children())
    if (!child->destroy_requested()) object()->scene().destroy(child);
  ShipObjectsOptions options;
  options.cell_size = {cell_size, cell_size};
  options.origin = ShipLayoutOrigin::GridCentre;
  options.part_fill = 0.9f;
  options.slot_picture = "images/Slot";
  build_ship_objects(*object(), GlobalVariables::PlayerShipParts, options);
}

}  // namespace game
