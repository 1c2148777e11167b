#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/editor/ship_storage_model.h"

namespace game {

class Main_ShipEditr_Script;

// Which object shows which part of the model, by the part's id.
using PartViews = std::map<int, engine::Ref<engine::Object>>;

// A slot's side and the place a part dropped on it takes.
struct SlotPlace {
  BoardSide side = BoardSide::Ship;
  int y = 0;
  int x = 0;
};

// The editor's board: the model of ship, storage and enemy grid, and the scene objects that
// show it, the part objects on their slots. Every change goes to the model first; the part's
// object is then made, renamed, re-tagged, moved or removed to match it. The scene objects
// are the controller's (the groups, slots and templates of the ship editor scene).
class EditorBoard {
 public:
  EditorBoard(Main_ShipEditr_Script& se, ShipStorageModel& model, PartViews& views)
      : se_(se), model_(model), views_(views) {}

  const ShipStorageModel& model() const { return model_; }

  // The scene's groups, slots and templates, found by name.
  engine::Object* group(BoardSide side) const;
  engine::Object* part_template(const std::string& type, const std::string& level) const;
  engine::Object* template_for(std::string_view code) const;
  engine::Object* grid_slot(BoardSide side, int y, int x) const;
  engine::Object* storage_slot(int i) const;
  engine::Object* builder_slot(int i) const;
  engine::Object* slot_of(const BoardPart& part, BoardSide side) const;
  // The side and place of a grid or storage slot; none for the palette and the delete area.
  std::optional<SlotPlace> place_of(const engine::Object& slot) const;
  // The slot a part object belongs on: its model place, or for a palette part its builder
  // slot.
  engine::Object* home_slot(const engine::Object& part) const;

  // Clones `Part_template` once per type and level of the catalogue into `parts`.
  void create_templates();

  // The id of the part an object shows; none for palette parts and other objects.
  std::optional<int> id_of(const engine::Object& object) const;
  engine::Object* view(int id) const;

  // A part added to a side and shown on the slot at (y, x) (storage: slot y); null, with a
  // log line, for a text that is no cell code, a part without a template, or no slot.
  engine::Object* add(std::string_view slot_type, int y, int x, const std::string& code);
  // A copy of a palette part onto a grid slot: its part code pointing up.
  void add_palette_copy(const engine::Object& palette_part, const engine::Object& slot);
  void move(int id, SlotPlace to);
  void turn(int id, const std::string& code);
  void remove(int id);
  void clear(BoardSide side);

  // The layout after a change, and undo and redo of the side being edited, with the undo
  // and redo buttons kept up to date.
  void record();
  void undo(bool enemy);
  void redo(bool enemy);
  void start_ship_history();
  void start_enemy_history();
  void show_history() const;

 private:
  engine::Object* show(const BoardPart& part, BoardSide side);
  // Makes a side's objects again from the model; the part pressed last, when it lay on
  // that side, is pressed again if a part of its name is still there.
  void show_again(BoardSide side);
  void show_again_after_step(bool enemy);
  // Out of its group at once, so counts made before the frame ends leave it out.
  void discard(engine::Object& part);

  Main_ShipEditr_Script& se_;
  ShipStorageModel& model_;
  PartViews& views_;
};

// The part objects of a group that are not going at the end of this frame.
std::vector<engine::Object*> live_children(engine::Object* group);

}  // namespace game
