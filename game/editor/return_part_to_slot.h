#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handlers.h"
#include "game/editor/main_shipeditr_script.h"

namespace game {

// On drop targets where a part may not stay (the groups of part objects, so a drop on a
// part lands here): the dragged part glides back to its slot.
class return_part_to_slot : public engine::ComponentOf<return_part_to_slot>,
                            public engine::DropHandler {
 public:
  engine::Ref<Main_ShipEditr_Script> SE;

  void visit_refs(engine::RefVisitor& v) override { v(SE); }
  void on_drop(engine::PointerEventData& event) override;
};

}  // namespace game
