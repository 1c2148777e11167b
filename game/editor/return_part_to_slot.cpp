/*
 * Handles a drop on a target that keeps no part: it marks the dragged part as dropped, has the
 * editor script send it back and refreshes the ship info.
 */
#include "game/editor/return_part_to_slot.h"

#include "engine/core/object.h"
#include "game/editor/drag_drop.h"
#include "game/editor/main_shipeditr_script.h"

namespace game {

void return_part_to_slot::on_drop(engine::PointerEventData& event) {
  engine::Object* part = event.dragged;
  Main_ShipEditr_Script* se = SE.get();
  if (!part || !se) return;
  DragDrop* drag = part->get_component<DragDrop>();
  if (!drag) return;
  drag->mark_dropped();
  se->return_part_to_original_location(part);
  se->update_ship_info();
}

}  // namespace game
