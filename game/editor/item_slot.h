#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handlers.h"
#include "game/editor/main_shipeditr_script.h"

namespace game {

// On every slot of the editor (ship grid, storage, enemy grid, palette) and on the delete
// area: a part dropped on it is moved, stored, deleted, copied or sent back by the drop
// rules.
class ItemSlot : public engine::ComponentOf<ItemSlot>, public engine::DropHandler {
 public:
  engine::Ref<engine::Object> parts_player;
  engine::Ref<engine::Object> parts_storage;
  engine::Ref<engine::Object> parts_enemy;
  engine::Ref<Main_ShipEditr_Script> SE;

  void visit_refs(engine::RefVisitor& v) override;
  void on_drop(engine::PointerEventData& event) override;

  // The part's prefix and code with the slot's position field: "Storage_A2^_4" dropped on
  // "Slot_0-4" is "Storage_A2^_0-4".
  static std::string generate_new_part_name(std::string_view part_name, std::string_view slot_name);
};

}  // namespace game
