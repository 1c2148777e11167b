/*
 * Creates the objects of a ship under a parent, from the cells that ship_layout() lists. Slot
 * pictures, when asked for, are made first for the whole grid; then each part is made, named,
 * turned, recorded and reported, in row order. The options decide whether parts are plain pictures
 * or come from the caller's make_part, and whether the base is the parent itself.
 */
#include "game/rules/ship_objects.h"

#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "game/rules/object_names.h"

namespace game {
namespace {

engine::Object* new_object(engine::Object& parent, const std::string& name, bool interface) {
  engine::Scene& scene = parent.scene();
  return interface ? scene.create_ui_object(name, &parent) : scene.create_object(name, &parent);
}

// An object without a rect gets only a position here; picture_object() therefore also sets the
// size on the image.
void place(engine::Object& o, engine::Vec2 position, engine::Vec2 size, bool interface) {
  if (interface && o.rect()) {
    o.rect()->anchored_position = position;
    o.rect()->size = size;
  } else {
    o.set_local_position(position);
  }
}

engine::Object* picture_object(engine::Object& parent, const std::string& name,
                               const std::string& picture, engine::Vec2 position, engine::Vec2 size,
                               bool interface) {
  engine::Object* o = new_object(parent, name, interface);
  place(*o, position, size, interface);
  auto* image = o->add_component<engine::Image>(picture);
  // Keeps ship pictures from taking pointer hits meant for what lies beneath.
  image->raycast_target = false;
  image->size = size;
  return o;
}

ShipObjects build(engine::Object& parent, const std::vector<ShipCellLayout>& cells,
                  const ShipObjectsOptions& options) {
  ShipObjects made;
  // Layout offsets are in cells: one left of the origin with cells 100 wide gives x = -100.
  const auto position_of = [&](const ShipCellLayout& c) {
    return engine::Vec2{c.right * options.cell_size.x, c.up * options.cell_size.y};
  };
  if (!options.slot_picture.empty()) {
    for (const ShipCellLayout& c : cells)
      made.slots.push_back(picture_object(parent, grid_slot_name(c.y, c.x), options.slot_picture,
                                          position_of(c), options.cell_size, options.interface));
  }
  for (const ShipCellLayout& c : cells) {
    // Empty cells are listed for the slots' sake only and get no part.
    if (c.empty) continue;
    const std::string name =
        options.ship_name.empty() ? c.cell : part_object_name(options.ship_name, c.cell, c.y, c.x);
    engine::Object* part = nullptr;
    // The parent stands in for the base, so nothing is created and its position and rotation stay
    // untouched. It is still recorded and passed to on_part.
    if (c.base && options.base_is_parent) {
      part = &parent;
      if (!options.ship_name.empty()) part->set_name(name);
    } else {
      const engine::Vec2 at = position_of(c);
      if (options.make_part) {
        // Placing the object is up to make_part, which is given the position; only its name and
        // rotation are set here.
        part = options.make_part(parent, c, at);
        // A null result leaves the cell out: it is neither recorded nor reported.
        if (!part) continue;
        part->set_name(name);
      } else {
        part = picture_object(parent, name, c.picture, at, options.cell_size * options.part_fill,
                              options.interface);
      }
      part->set_local_rotation(static_cast<float>(c.angle));
    }
    made.parts.push_back(part);
    // Called last, so the callback sees the part already named, turned and listed.
    if (options.on_part) options.on_part(*part, c);
  }
  return made;
}

}  // namespace

ShipObjects build_ship_objects(engine::Object& parent, const ShipGrid& grid,
                               const ShipObjectsOptions& options) {
  // Empty cells are requested exactly when there is a slot picture, because build() makes slots
  // only from the cells it is given.
  return build(parent, ship_layout(grid, options.origin, !options.slot_picture.empty()), options);
}

ShipObjects build_ship_objects(engine::Object& parent, const EnemyShipGrid& grid,
                               const ShipObjectsOptions& options) {
  return build(parent, ship_layout(grid, options.origin, !options.slot_picture.empty()), options);
}

}  // namespace game
