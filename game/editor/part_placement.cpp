/*
 * Turns presses, drops and the rotate button into changes on the board. A drop is gathered into a
 * DropSituation, judged by decide_drop and carried out by apply; a turn goes through
 * decide_rotation. Both read the part's code from the board's model, or from its name when the
 * model does not hold it, and record the layout only after changing it. The part pressed last is
 * kept in the editor script, where selecting, clearing and rotating share it.
 */
#include "game/editor/part_placement.h"

#include <optional>
#include <string>

#include "game/editor/drag_drop.h"
#include "game/editor/main_shipeditr_script.h"
#include "game/editor/part_look.h"
#include "game/editor/rotation_rules.h"
#include "game/rules/object_names.h"

namespace game {

using engine::Object;

void PartPlacement::select(Object& part) {
  // Must come first: it switches off the old highlight through the reference that the next line
  // overwrites.
  clear_selection();
  se_.Last_selected_part = &part;
  if (auto* drag = part.get_component<DragDrop>(); drag && drag->this_image)
    drag->this_image->set_enabled(true);
  se_.show_part_info(part.name());
}

void PartPlacement::clear_selection() {
  // A part already asked to be destroyed is left untouched; the reference is dropped either way.
  if (Object* last = se_.Last_selected_part.get(); last && !last->destroy_requested()) {
    if (auto* drag = last->get_component<DragDrop>(); drag && drag->this_image)
      drag->this_image->set_enabled(false);
  }
  se_.Last_selected_part = nullptr;
}

DropDecision PartPlacement::decide(const Object& slot, const Object& part) const {
  const ShipStorageModel& model = board_.model();
  const std::optional<int> id = board_.id_of(part);
  const std::optional<BoardSide> side = id ? model.side_of(*id) : std::nullopt;
  // A palette part is no part of the model: its name and tag say what it offers.
  const std::string code = side ? model.find(*id)->code : std::string(name_field(part.name(), 1));
  DropSituation situation;
  situation.slot_tag = slot.tag();
  situation.part_tag = side ? side_tag(*side) : std::string_view(part.tag());
  situation.code = code;
  situation.player_parts = model.count(BoardSide::Ship);
  situation.enemy_parts = model.count(BoardSide::Enemy);
  // Grid and storage slots hold one part; the palette and the delete area take any.
  const std::optional<SlotPlace> place = board_.place_of(slot);
  // The part's own id is passed so that its own cell does not count as taken when it is let go
  // where it lay.
  situation.slot_free = !place || !model.taken(place->side, place->y, place->x, id.value_or(0));
  return decide_drop(situation);
}

void PartPlacement::drop(Object& slot, Object& part) {
  if (auto* drag = part.get_component<DragDrop>()) drag->mark_dropped();
  // The counts are taken before the part moves, so they include it: a ship of 3 parts may give one
  // up, a ship of 2 may not.
  const DropDecision decision = decide(slot, part);
  apply(decision, slot, part);
  se_.update_ship_info();
  if (changes_layout(decision.outcome)) board_.record();
}

void PartPlacement::apply(const DropDecision& decision, Object& slot, Object& part) {
  const std::optional<int> id = board_.id_of(part);
  const std::optional<SlotPlace> place = board_.place_of(slot);
  switch (decision.outcome) {
    case DropOutcome::Refused:
      se_.show_error_message(decision.message);
      send_home(part, true);
      break;
    case DropOutcome::SentBack:
      send_home(part, true);
      break;
    case DropOutcome::Stored:
    case DropOutcome::PlacedOnShip:
    case DropOutcome::Moved:
      if (id && place) board_.move(*id, *place);
      break;
    case DropOutcome::Deleted:
      if (id) board_.remove(*id);
      break;
    case DropOutcome::BuilderCopy:
      board_.add_palette_copy(part, slot);
      send_home(part, true);
      break;
  }
}

void PartPlacement::send_home(Object& part, bool glide) {
  Object* slot = board_.home_slot(part);
  if (!slot) return;
  fit_to_slot(part, *slot);
  DragDrop* drag = part.get_component<DragDrop>();
  if (drag && glide) {
    drag->glide_to(slot->position());
  } else if (drag) {
    drag->snap_to(slot->position());
  } else {
    part.set_position(slot->position());
  }
}

void PartPlacement::rotate_selected() {
  Object* selected = se_.Last_selected_part.get();
  if (selected && selected->destroy_requested()) selected = nullptr;
  // A palette part is no part of the model: its name says what it offers.
  const BoardPart* known =
      selected ? board_.model().find(board_.id_of(*selected).value_or(0)) : nullptr;
  std::optional<std::string> code;
  if (selected) code = known ? known->code : std::string(name_field(selected->name(), 1));
  const RotationDecision decision = decide_rotation(code);
  if (decision.outcome == RotationOutcome::Refused) {
    se_.show_error_message(decision.message);
    return;
  }
  // A part in the model goes from "S1>" to "S1V", say; one outside the model has no id to turn, so
  // it stops here even if its code could rotate.
  if (decision.outcome != RotationOutcome::Rotated || !known) return;
  board_.turn(known->id, decision.code);
  board_.record();
}

}  // namespace game
