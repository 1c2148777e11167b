/*
 * Runs the level builder on the controller's scene objects: it offers the controls, fills palette
 * and chooser, and moves enemy ships between level files and the board. Cells read by load() go
 * through show_cells() to the controller's AddPart; save() takes them back from the board's model.
 * The controller makes a LevelBuilder for each call, so lasting state such as enemy_mode lives in
 * the controller. Without entries from fill_chooser(), loading and saving do nothing.
 */
#include "game/editor/level_builder.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "game/editor/level_builder_rules.h"
#include "game/editor/main_shipeditr_script.h"
#include "game/editor/part_look.h"
#include "game/rules/global_variables.h"
#include "game/rules/grid.h"
#include "game/rules/object_names.h"
#include "game/rules/ship_grid.h"

namespace game {

using engine::Object;

namespace {

constexpr engine::Color kMessageColor{200, 230, 255, 255};
constexpr engine::Color kMessageErrorColor{255, 130, 110, 255};

void show(const engine::Ref<Object>& o, bool shown) {
  if (Object* obj = o.get()) obj->set_active(shown);
}

std::string level_text(int level, const char* what) {
  return "Level " + std::to_string(level) + what;
}

}  // namespace

void LevelBuilder::offer() {
  if (engine::Application::is_dev_run()) {
    show(se_.Builder_control, true);
    se_.add_parts_to_admin_builder();
  } else {
    show(se_.Builder_control, false);
    show(se_.slots_builder, false);
    show(se_.parts_builder, false);
    show(se_.info_box, true);
  }
}

// The k-th live child of all_parts is cloned onto builder slot k. Earlier clones are not removed,
// so a second call would add a second set on the same slots.
void LevelBuilder::fill_palette() {
  Object* sources = se_.all_parts.get();
  Object* palette = se_.parts_builder.get();
  if (!sources || !palette) return;
  int k = 0;
  for (Object* source : live_children(sources)) {
    Object* slot = se_.get_builder_square(k);
    if (!slot) {
      engine::Log::error("Error: no builder slot " + std::to_string(k));
      // Slots are numbered without gaps, so the first missing one ends the filling and the
      // remaining sources get no palette part.
      break;
    }
    Object* clone = se_.scene().instantiate(*source, slot->position(), source->rotation(), palette);
    clone->set_name(builder_object_name(source->name(), k));
    fit_to_slot(*clone, *slot);
    clone->set_tag(std::string(kTagBuilder));
    ++k;
  }
}

// Entry 0 reads "1", so an entry's index is one less than its level. The value is set without
// notifying, so filling the chooser loads no level.
void LevelBuilder::fill_chooser() {
  engine::Dropdown* chooser = se_.Dropdown_Level.get();
  if (!chooser) return;
  chooser->clear_options();
  std::vector<std::string> entries;
  for (int n = 1; n <= GlobalVariables::level_last; ++n)
    entries.push_back(std::to_string(n));
  chooser->add_options(entries);
  chooser->set_value_without_notify(1);
  chooser->set_value_without_notify(0);
}

void LevelBuilder::load_on_choice() {
  engine::Dropdown* chooser = se_.Dropdown_Level.get();
  if (!chooser) return;
  // The listener outlives this LevelBuilder, which is a temporary of the controller's builder().
  // It therefore holds a Ref to the controller and checks it on each call; capturing this would
  // leave a dangling pointer.
  engine::Ref<Main_ShipEditr_Script> self(&se_);
  chooser->on_value_changed.add_listener([self](int) {
    if (Main_ShipEditr_Script* se = self.get(); se && se->enemy_mode) se->loadLevel();
  });
}

void LevelBuilder::show_builder_mode(bool on) {
  show(se_.Builder_options, on);
  show(se_.slots_enemy, on);
  show(se_.parts_enemy, on);
  for (auto* o : {&se_.BTN_save, &se_.slots_player, &se_.slots_storage, &se_.parts_storage,
                  &se_.parts_player, &se_.Error_box})
    show(*o, !on);
}

void LevelBuilder::open() {
  // The part pressed last is about to be hidden: Rotate must not turn it out of sight.
  se_.clear_selection();
  se_.enemy_mode = true;
  show_builder_mode(true);
  se_.show_buider_slots();
  // Opening loads the chosen level afresh, so enemy changes left unsaved at the last close are
  // replaced by what the file holds.
  se_.loadLevel();
}

void LevelBuilder::close() {
  // Likewise the enemy part or palette part pressed last.
  se_.clear_selection();
  se_.enemy_mode = false;
  show_builder_mode(false);
  // The delayed call reads enemy_mode when it runs, and by then the flag names the player's ship
  // again.
  se_.invoke("update_ship_info", Main_ShipEditr_Script::kInfoDelay);
  board_.show_history();
}

// Reads the level from the entry's text, not its index: the entry at index 4 reads "5" and gives
// level 5.
std::optional<int> LevelBuilder::chosen_level() const {
  const engine::Dropdown* chooser = se_.Dropdown_Level.get();
  if (!chooser || chooser->options.empty()) return std::nullopt;
  return read_decimal(chooser->selected_text());
}

void LevelBuilder::step_level(int step) {
  engine::Dropdown* chooser = se_.Dropdown_Level.get();
  if (!chooser || chooser->options.empty()) return;
  // Set without notifying, because the listener from load_on_choice() would load the level too and
  // the call below would then load it a second time.
  chooser->set_value_without_notify(chooser->value() + step);
  se_.loadLevel();
}

void LevelBuilder::show_cells(const std::vector<LevelCell>& cells) {
  // Collecting the cells in a grid first gives the fixed row and column order, drops cells off the
  // grid, and lets the last of several entries for one cell win.
  EnemyShipGrid grid(kEnemyGridSize, kEnemyGridSize, std::nullopt);
  for (const LevelCell& c : cells)
    if (grid.contains(c.y, c.x)) grid(c.y, c.x) = c.code;
  for (int y = 0; y < grid.rows(); ++y) {
    for (int x = 0; x < grid.cols(); ++x) {
      const std::optional<std::string>& code = grid(y, x);
      if (code && code->size() == 3 && *code != kEmptyCell)
        se_.AddPart(std::string(kTagEnemy), y, x, *code);
    }
  }
}

void LevelBuilder::load() {
  const std::optional<int> level = chosen_level();
  if (!level) return;
  const auto cells = read_builder_level(*level);
  // Cleared even when the file cannot be read, so that a save cannot write the level shown
  // before into this one.
  board_.clear(BoardSide::Enemy);
  if (cells) {
    show_cells(*cells);
    show_message(level_text(*level, " loaded"), false);
  } else {
    show_message(level_text(*level, " could not be read; the grid is empty"), true);
  }
  board_.start_enemy_history();
  se_.invoke("update_ship_info", Main_ShipEditr_Script::kInfoDelay);
}

void LevelBuilder::save() {
  const std::optional<int> level = chosen_level();
  if (!level) return;
  // The layout comes from the board's model, not from the part objects. After a failed load the
  // grid is empty and has no base, so saving is refused until one is placed.
  const std::vector<LevelCell> cells = board_.model().enemy_cells();
  if (auto refusal = level_save_refusal(cells)) {
    engine::Log::info(*refusal);
    show_message(*refusal, true);
    return;
  }
  if (write_builder_level(*level, cells)) {
    show_message(level_text(*level, " saved"), false);
  } else {
    show_message(level_text(*level, " not saved (see the log)"), true);
  }
}

void LevelBuilder::shift(int y_change, int x_change) {
  const LevelShift shift = shift_level_cells(board_.model().enemy_cells(), y_change, x_change);
  // Returning before the clear leaves both the grid and its history as they were.
  if (shift.refused) {
    show_message(shift.message, true);
    return;
  }
  board_.clear(BoardSide::Enemy);
  show_cells(shift.cells);
  // Recorded once, after the cells are back in place, so the emptied grid in between is not
  // recorded here.
  board_.record();
}

void LevelBuilder::open_every_level() {
  // One past the last level: with level_last at 40 this would be 41.
  GlobalVariables::level_max = GlobalVariables::level_last + 1;
  show_message("Every level is open", false);
}

void LevelBuilder::show_message(const std::string& message, bool error) {
  if (engine::Text* t = se_.TXT_builder_message.get()) {
    t->text = message;
    t->color = error ? kMessageErrorColor : kMessageColor;
  }
}

}  // namespace game
