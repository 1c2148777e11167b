#pragma once

#include "engine/core/object.h"
#include "game/editor/editor_board.h"
#include "game/editor/placement_rules.h"

namespace game {

class Main_ShipEditr_Script;

// What pressing, dropping and turning a part do: the part pressed last and its highlight,
// the drop rules applied to the board, parts sent back to their slots, and the rotate
// button.
class PartPlacement {
 public:
  PartPlacement(Main_ShipEditr_Script& se, EditorBoard board) : se_(se), board_(board) {}

  void select(engine::Object& part);
  void clear_selection();
  // A dragged part let go over a slot (a grid or storage slot, the palette, the delete
  // area): the drop rules decide, the board changes, the line of power and defence follows.
  void drop(engine::Object& slot, engine::Object& part);
  // Back to the slot it belongs on: a glide, or at once.
  void send_home(engine::Object& part, bool glide);
  void rotate_selected();

 private:
  DropDecision decide(const engine::Object& slot, const engine::Object& part) const;
  void apply(const DropDecision& decision, engine::Object& slot, engine::Object& part);

  Main_ShipEditr_Script& se_;
  EditorBoard board_;
};

}  // namespace game
