/*
 * Keeps the part objects on screen in step with the ship, storage and enemy layouts held in
 * `model_`. An edit changes the model first, then the object found through `views_`, which maps
 * part ids to objects and has to be updated whenever an object is made or dropped. Undo and redo
 * work the other way round: the model steps to another layout and the objects of the affected
 * sides are thrown away and built again. Templates must exist before parts are added, because each
 * part object is a clone of one.
 */
#include "game/editor/editor_board.h"

#include <algorithm>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/editor/drag_drop.h"
#include "game/editor/main_shipeditr_script.h"
#include "game/editor/part_look.h"
#include "game/rules/cell_code.h"
#include "game/rules/global_variables.h"
#include "game/rules/object_names.h"
#include "game/rules/ship_grid.h"

namespace game {

using engine::Object;

namespace {

std::string_view prefix_of(BoardSide side) {
  switch (side) {
    case BoardSide::Ship:
      return kShipPlayer;
    case BoardSide::Enemy:
      return kShipEnemy;
    case BoardSide::Storage:
      return kPrefixStorage;
  }
  return kShipPlayer;
}

engine::Image* new_mark(Object& part) {
  Object* mark = part.find_child("New");
  return mark ? mark->get_component<engine::Image>() : nullptr;
}

// The direction is the third character of the code. substr throws on a text shorter than two
// characters, so the length has to be settled before this is called.
float angle_of(std::string_view code) {
  return static_cast<float>(get_angle(code.substr(2, 1)));
}

// A part with a DragDrop has to be placed through it: snap_to ends a running glide, which would
// otherwise overwrite the position on the next update.
void snap(Object& part, engine::Vec2 to) {
  if (auto* drag = part.get_component<DragDrop>()) {
    drag->snap_to(to);
  } else {
    part.set_position(to);
  }
}

}  // namespace

// An object marked for destruction can still be listed among the children, so it is filtered out
// here. A null group gives an empty list.
std::vector<Object*> live_children(Object* group) {
  std::vector<Object*> live;
  if (!group) return live;
  for (Object* o : group->children())
    if (!o->destroy_requested()) live.push_back(o);
  return live;
}

// ---- the scene's objects ----

Object* EditorBoard::group(BoardSide side) const {
  switch (side) {
    case BoardSide::Ship:
      return se_.parts_player.get();
    case BoardSide::Storage:
      return se_.parts_storage.get();
    case BoardSide::Enemy:
      return se_.parts_enemy.get();
  }
  return nullptr;
}

// Templates are found by type and level run together, the name create_templates gives them: type
// "A" and level "2" look for "A2".
Object* EditorBoard::part_template(const std::string& type, const std::string& level) const {
  Object* templates = se_.parts.get();
  return templates ? templates->find_child(type + level) : nullptr;
}

Object* EditorBoard::template_for(std::string_view code) const {
  const std::optional<CellCode> cell = CellCode::parse(code);
  return cell ? part_template(std::string(cell->type()), std::to_string(cell->level())) : nullptr;
}

Object* EditorBoard::grid_slot(BoardSide side, int y, int x) const {
  Object* slots = side == BoardSide::Enemy ? se_.slots_enemy.get() : se_.slots_player.get();
  return slots ? slots->find_child(grid_slot_name(y, x)) : nullptr;
}

Object* EditorBoard::storage_slot(int i) const {
  if (i > ShipStorageModel::kStorageSlots - 1 || i < 0) return nullptr;
  Object* slots = se_.slots_storage.get();
  return slots ? slots->find_child(storage_slot_name(i)) : nullptr;
}

Object* EditorBoard::builder_slot(int i) const {
  Object* slots = se_.slots_builder.get();
  return slots ? slots->find_child(builder_slot_name(i)) : nullptr;
}

// A storage part keeps its slot index in y; its x plays no part in the lookup.
Object* EditorBoard::slot_of(const BoardPart& part, BoardSide side) const {
  return side == BoardSide::Storage ? storage_slot(part.y) : grid_slot(side, part.y, part.x);
}

// The tag decides the side and with it how the name's second field is read: one index for storage,
// a row and column for a grid.
std::optional<SlotPlace> EditorBoard::place_of(const Object& slot) const {
  const std::optional<BoardSide> side = side_of_tag(slot.tag());
  if (!side) return std::nullopt;
  const std::string_view field = name_field(slot.name(), 1);
  if (*side == BoardSide::Storage) return SlotPlace{*side, read_index_field(field), 0};
  const GridPosition at = read_grid_position(field);
  return SlotPlace{*side, at.y, at.x};
}

// The model is asked first, so a placed part goes back to its recorded place whatever its object
// is called. Only an object without an id falls through to the builder tag and the index in its
// name.
Object* EditorBoard::home_slot(const Object& part) const {
  if (const std::optional<int> id = id_of(part)) {
    if (const std::optional<BoardSide> side = model_.side_of(*id))
      return slot_of(*model_.find(*id), *side);
  }
  if (!part.compare_tag(kTagBuilder)) return nullptr;
  return builder_slot(read_index_field(name_field(part.name(), 2)));
}

// Levels count from 0, so a record with three levels gives key + "0" to key + "2". Nothing looks
// for templates already made, so a second call would clone them again.
void EditorBoard::create_templates() {
  Object* tmpl = se_.Part_template.get();
  Object* templates = se_.parts.get();
  if (!tmpl || !templates) return;
  for (const auto& [key, record] : GlobalVariables::ShipParts_attr) {
    for (int n = 0; n < record.level_count(); ++n) {
      Object* part = se_.scene().instantiate(*tmpl, tmpl->position(), tmpl->rotation(), templates);
      part->set_name(key + std::to_string(n));
      dress_part(*part, part->name());
    }
  }
}

// ---- the parts and their objects ----

std::optional<int> EditorBoard::id_of(const Object& object) const {
  // Objects are compared by address, as names may repeat. The search walks the whole map.
  for (const auto& [id, view] : views_)
    if (view.get() == &object) return id;
  return std::nullopt;
}

Object* EditorBoard::view(int id) const {
  const auto found = views_.find(id);
  return found == views_.end() ? nullptr : found->second.get();
}

// Needs the part to be in the model already. If template, slot or group is missing it returns null
// and records no view, while the model keeps the part.
Object* EditorBoard::show(const BoardPart& part, BoardSide side) {
  Object* tmpl = template_for(part.code);
  Object* slot = slot_of(part, side);
  Object* parts = group(side);
  if (!tmpl || !slot || !parts) return nullptr;
  Object* o = se_.scene().instantiate(*tmpl, slot->position(), angle_of(part.code), parts);
  o->set_tag(std::string(side_tag(side)));
  o->set_name(board_part_name(part, side));
  if (part.new_mark) {
    if (engine::Image* mark = new_mark(*o)) mark->set_enabled(true);
  }
  fit_to_slot(*o, *slot);
  views_[part.id] = o;
  return o;
}

Object* EditorBoard::add(std::string_view slot_type, int y, int x, const std::string& code) {
  // A text that is no cell code has no template and no direction: it is not drawn.
  if (code.size() != 3) {
    engine::Log::error("Error: \"" + code + "\" is not a part code");
    return nullptr;
  }
  // Checked, like the slot below, before the model is touched, so a refused part leaves no entry
  // without an object.
  if (!template_for(code)) {
    engine::Log::error("Error: no part " + code.substr(0, 2));
    return nullptr;
  }
  // Any tag other than the player's or the enemy's counts as storage.
  const BoardSide side = slot_type == kTagPlayer  ? BoardSide::Ship
                         : slot_type == kTagEnemy ? BoardSide::Enemy
                                                  : BoardSide::Storage;
  const bool in_storage = side == BoardSide::Storage;
  Object* slot = in_storage ? storage_slot(y) : grid_slot(side, y, x);
  if (!slot || !group(side)) {
    engine::Log::info("Error: get_xxx_square is null");
    return nullptr;
  }
  // The marks are storage slot indices, compared with y, so a part added to a grid never gets one.
  const auto& marks = GlobalVariables::user_new_parts_storage_location;
  const bool marked = in_storage && std::find(marks.begin(), marks.end(), y) != marks.end();
  const BoardPart part =
      model_.add(side, std::string(prefix_of(side)), code, y, in_storage ? 0 : x, marked);
  return show(part, side);
}

// The copy's prefix and code come from the first two fields of the built name, its place from the
// slot. The palette part itself is left alone.
void EditorBoard::add_palette_copy(const Object& palette_part, const Object& slot) {
  const std::optional<SlotPlace> to = place_of(slot);
  if (!to) return;
  const std::string name = builder_copy_name(palette_part.name(), slot.name());
  const BoardPart part = model_.add(to->side, std::string(name_field(name, 0)),
                                    std::string(name_field(name, 1)), to->y, to->x, false);
  show(part, to->side);
}

void EditorBoard::move(int id, SlotPlace to) {
  // Read before the model moves the part; afterwards side_of would give the new side and the
  // re-tagging below would be skipped.
  const std::optional<BoardSide> from = model_.side_of(id);
  model_.move(id, to.side, to.y, to.x);
  Object* o = view(id);
  const BoardPart* part = model_.find(id);
  if (!o || !part) return;
  if (from != to.side) {
    o->set_tag(std::string(side_tag(to.side)));
    o->set_parent(group(to.side));
  }
  o->set_name(board_part_name(*part, to.side));
  if (Object* slot = slot_of(*part, to.side)) {
    fit_to_slot(*o, *slot);
    snap(*o, slot->position());
  }
}

// The object's name carries the code, so it is renamed along with the rotation; its slot stays the
// same.
void EditorBoard::turn(int id, const std::string& code) {
  model_.set_code(id, code);
  Object* o = view(id);
  const BoardPart* part = model_.find(id);
  if (!o || !part) return;
  o->set_name(board_part_name(*part, *model_.side_of(id)));
  o->set_rotation(angle_of(code));
}

void EditorBoard::discard(Object& part) {
  // The selection is dropped first so that it does not go on pointing at an object about to be
  // destroyed.
  if (se_.Last_selected_part.get() == &part) se_.Last_selected_part = nullptr;
  part.set_parent(se_.parts_temp.get());
  se_.scene().destroy(&part);
}

void EditorBoard::remove(int id) {
  // Fetched before the view is erased, since the id could no longer lead to the object afterwards.
  Object* o = view(id);
  model_.remove(id);
  views_.erase(id);
  if (o) discard(*o);
}

void EditorBoard::clear(BoardSide side) {
  // The ids are copied out first because remove changes the very list of parts being walked.
  std::vector<int> ids;
  for (const BoardPart& part : model_.parts(side))
    ids.push_back(part.id);
  for (int id : ids)
    remove(id);
}

// ---- undo and redo ----

void EditorBoard::record() {
  model_.record();
  show_history();
}

void EditorBoard::start_ship_history() {
  model_.start_ship_history();
  show_history();
}

void EditorBoard::start_enemy_history() {
  model_.start_enemy_history();
  show_history();
}

void EditorBoard::show_history() const {
  const bool enemy = se_.enemy_mode;
  if (engine::Button* b = se_.BTN_undo.get()) b->set_interactable(model_.can_undo(enemy));
  if (engine::Button* b = se_.BTN_redo.get()) b->set_interactable(model_.can_redo(enemy));
}

void EditorBoard::undo(bool enemy) {
  if (model_.undo(enemy)) show_again_after_step(enemy);
}

void EditorBoard::redo(bool enemy) {
  if (model_.redo(enemy)) show_again_after_step(enemy);
}

// Ship and storage share one history, so a single step may change both and both are rebuilt.
void EditorBoard::show_again_after_step(bool enemy) {
  if (enemy) {
    show_again(BoardSide::Enemy);
  } else {
    show_again(BoardSide::Ship);
    show_again(BoardSide::Storage);
  }
}

void EditorBoard::show_again(BoardSide side) {
  Object* parts = group(side);
  if (!parts) return;
  Object* selected = se_.Last_selected_part.get();
  // The name and the side are noted before the loop, because discard clears the selection and
  // moves the object out of its group.
  const std::string selected_name = selected ? selected->name() : std::string();
  const bool selected_here = selected && selected->parent() == parts;
  for (Object* part : live_children(parts)) {
    // The view goes before the object does; show then enters a new object under the part's id.
    if (const std::optional<int> id = id_of(*part)) views_.erase(*id);
    discard(*part);
  }
  for (const BoardPart& part : model_.parts(side)) {
    Object* o = show(part, side);
    if (o && selected_here && o->name() == selected_name) se_.select_part(o);
  }
}

}  // namespace game
