/*
 * Passes a part dropped on this slot to the controller, which applies the drop rules. A drop with
 * nothing dragged, no controller, or an object without a DragDrop component is ignored.
 */
#include "game/editor/item_slot.h"

#include "game/editor/drag_drop.h"
#include "game/editor/main_shipeditr_script.h"
#include "game/rules/object_names.h"

namespace game {

// A Ref added to the class has to be listed here too.
void ItemSlot::visit_refs(engine::RefVisitor& v) {
  v(parts_player);
  v(parts_storage);
  v(parts_enemy);
  v(SE);
}

std::string ItemSlot::generate_new_part_name(std::string_view part_name,
                                             std::string_view slot_name) {
  return moved_part_name(part_name, slot_name);
}

void ItemSlot::on_drop(engine::PointerEventData& event) {
  engine::Object* part = event.dragged;
  Main_ShipEditr_Script* se = SE.get();
  if (!part || !se || !part->get_component<DragDrop>()) return;
  se->drop_on_slot(*object(), *part);
}

}  // namespace game
