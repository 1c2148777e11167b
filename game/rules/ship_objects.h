#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/rules/grid.h"
#include "game/rules/ship_layout.h"

namespace game {

// How build_ship_objects makes a ship's objects from a grid. The defaults draw the parts'
// pictures as interface objects around the base; the battle and the editor pass their own
// part maker (a clone of the part's template) and naming.
struct ShipObjectsOptions {
  engine::Vec2 cell_size{96, 96};  // one cell's width and height in the parent's units
  ShipLayoutOrigin origin = ShipLayoutOrigin::Base;
  // Interface objects placed by their rectangle, or scene objects placed by position.
  bool interface = true;
  // When set, each part is named part_object_name(ship_name, cell, y, x); else its code.
  std::string ship_name;
  // The parent is the ship's base (the battle's ship root): the base cell makes no object;
  // the parent takes the base's name (when ship_name is set) and goes to on_part.
  bool base_is_parent = false;
  // A default part picture's size as a share of the cell.
  float part_fill = 1.0f;
  // When set, a slot with this picture lies under every cell, empty ones included.
  std::string slot_picture;
  // Makes one part's object under the parent at its local position and rotation (a clone
  // of its template, say); null skips the cell. Unset: a picture of the part.
  std::function<engine::Object*(engine::Object& parent, const ShipCellLayout& cell,
                                engine::Vec2 position)>
      make_part;
  // Runs on each part object once it is named and placed (tags, status grids, shots).
  std::function<void(engine::Object& part, const ShipCellLayout& cell)> on_part;
};

struct ShipObjects {
  std::vector<engine::Object*> parts;  // in row, then column order; the parent for its base
  std::vector<engine::Object*> slots;  // in row, then column order, when slots were asked for
};

// Makes the objects of a ship under parent: slots first (so parts draw above them), then
// every part, named, placed at its cell and turned by its direction mark.
ShipObjects build_ship_objects(engine::Object& parent, const ShipGrid& grid,
                               const ShipObjectsOptions& options);
ShipObjects build_ship_objects(engine::Object& parent, const EnemyShipGrid& grid,
                               const ShipObjectsOptions& options);

}  // namespace game
