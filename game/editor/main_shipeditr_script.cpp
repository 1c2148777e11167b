/*
 * Drives the ship editor scene: start() fills it from GlobalVariables, update() handles the undo,
 * redo and back keys, and the remaining operations forward to four helpers. board(), placement(),
 * builder() and details() make a fresh helper for each call; what has to last is kept here, in
 * model_, views_ and enemy_mode. That flag decides whether ship information, undo and redo concern
 * the player's ship or the enemy grid. Edits stay in the model until SaveShip() copies them to
 * GlobalVariables.
 */
#include "game/editor/main_shipeditr_script.h"

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/event_system.h"
#include "game/persistence/save_and_load.h"
#include "game/rules/global_variables.h"
#include "game/rules/object_names.h"
#include "game/rules/ship_grid.h"

namespace game {

using engine::Object;

namespace {

constexpr float kErrorSeconds = 3.0f;
inline constexpr const char* kShipNeedsOneBase = "The ship must have exactly one base";

// The level select and the main menu read the save file when the game has not started;
// every way here leads through them, unless the editor is the first scene of the run. Then
// the save is read here, and the game counts as started, so that the level select this
// editor leads to keeps the ship saved here rather than reading the file over it.
void load_save_when_first() {
  if (GlobalVariables::game_started) return;
  save_and_load loader;
  if (loader.LoadFile()) engine::Log::info("Load file");
  // Set even when LoadFile() returns false, so a failed read is not tried again from here.
  GlobalVariables::game_started = true;
}

bool dragging() {
  return engine::EventSystem::get().dragging();
}

}  // namespace

// invoke() finds these operations by their text, also when LevelBuilder calls it, so a renamed
// operation needs the string changed here and at each invoke().
Main_ShipEditr_Script::Main_ShipEditr_Script() {
  operation("update_ship_info", &Main_ShipEditr_Script::update_ship_info);
  operation("reset_error", &Main_ShipEditr_Script::reset_error);
}

// The order matters. The save is read before CreateShip() and load_storage() use its values, and
// the part templates are made before either adds parts, as AddPart gives null for a code without a
// template. The chooser is filled before its listener is attached, and the ship's history starts
// last, with ship and storage in place.
void Main_ShipEditr_Script::start() {
  load_save_when_first();
  GlobalVariables::user_has_new_part = false;
  create_parts();
  show_admin_builder();
  CreateShip();
  load_storage();
  update_Dropdown_Level();
  invoke("update_ship_info", kInfoDelay);
  builder().load_on_choice();
  board().start_ship_history();
}

void Main_ShipEditr_Script::update() {
  // Nothing changes under a part that is being carried.
  if (dragging()) return;
  if (engine::Input::shortcut_pressed('z')) undo();
  if (engine::Input::shortcut_pressed('y')) redo();
  if (!engine::Input::back_pressed()) return;
  // While the level list is unfolded, back neither closes the builder nor leaves the scene.
  if (engine::Dropdown* d = Dropdown_Level.get(); d && d->is_expanded()) return;
  if (enemy_mode) {
    hide_Builder_options();
  } else {
    // Leaves without SaveShip(), so GlobalVariables keeps the ship and storage from before the
    // edits.
    GoToLevelSelect();
  }
}

// ---- scene start and part objects ----

void Main_ShipEditr_Script::create_parts() {
  board().create_templates();
}

void Main_ShipEditr_Script::CreateShip() {
  const ShipGrid& grid = GlobalVariables::PlayerShipParts;
  for (int y = 0; y < grid.rows(); ++y)
    for (int x = 0; x < grid.cols(); ++x)
      if (grid(y, x).size() == 3 && grid(y, x) != kEmptyCell)
        AddPart(std::string(kTagPlayer), y, x, grid(y, x));
}

void Main_ShipEditr_Script::load_storage() {
  // Shown marks have been seen; the marks of parts not shown wait for a visit that shows them.
  GlobalVariables::user_new_parts_storage_location = model_.load_storage(
      GlobalVariables::storage, GlobalVariables::user_new_parts_storage_location,
      [this](int i, const std::string& code) {
        // Storage has one index, passed as y with x left at 0. The result tells the model whether
        // the part got an object, and so whether its new mark counts as shown.
        return AddPart(std::string(kTagStorage), i, 0, code) != nullptr;
      });
}

Object* Main_ShipEditr_Script::AddPart(const std::string& slot_type, int y, int x,
                                       const std::string& part) {
  return board().add(slot_type, y, x, part);
}

Object* Main_ShipEditr_Script::getShipPart(const std::string& partType,
                                           const std::string& partLevel) {
  return board().part_template(partType, partLevel);
}

Object* Main_ShipEditr_Script::get_player_square(int y, int x) {
  return board().grid_slot(BoardSide::Ship, y, x);
}

Object* Main_ShipEditr_Script::get_enemy_square(int y, int x) {
  return board().grid_slot(BoardSide::Enemy, y, x);
}

Object* Main_ShipEditr_Script::get_storage_square(int i) {
  return board().storage_slot(i);
}

Object* Main_ShipEditr_Script::get_builder_square(int i) {
  return board().builder_slot(i);
}

std::vector<Object*> Main_ShipEditr_Script::live_parts(Object* group) {
  return live_children(group);
}

// ---- ship information, details, error line, saving ----

void Main_ShipEditr_Script::update_ship_info() {
  // The side is picked when this runs, not when it was scheduled, so a delayed call after a mode
  // change shows the side now being edited.
  details().show_ship(model_.codes(enemy_mode ? BoardSide::Enemy : BoardSide::Ship), !enemy_mode);
}

void Main_ShipEditr_Script::show_part_info(const std::string& part_name) {
  details().show_part(part_name);
}

void Main_ShipEditr_Script::show_error_message(const std::string& err) {
  details().set_error_line(err);
  invoke("reset_error", kErrorSeconds);
  // The builder has its own line because the error line is hidden in builder mode. reset_error()
  // clears only the error line, so this text stays until another message replaces it.
  if (enemy_mode) builder().show_message(err, true);
}

void Main_ShipEditr_Script::reset_error() {
  details().set_error_line("");
}

void Main_ShipEditr_Script::show_info_box() {
  details().show_details();
}

void Main_ShipEditr_Script::SaveShip() {
  // A ship with no base or with several is refused before anything is copied, so GlobalVariables
  // stays unchanged and the editor stays open.
  if (model_.ship_bases() != 1) {
    show_error_message(kShipNeedsOneBase);
    return;
  }
  // The results go to GlobalVariables, where CreateShip() and load_storage() pick them up on the
  // next visit; this method itself writes no file.
  GlobalVariables::PlayerShipParts =
      model_.ship_grid(GlobalVariables::ShipMaxSizeY, GlobalVariables::ShipMaxSizeX);
  // The parts the editor did not show follow the shown ones, their new marks with them.
  GlobalVariables::storage = model_.storage_codes();
  GlobalVariables::user_new_parts_storage_location = model_.waiting_new_marks();
  GoToLevelSelect();
}

void Main_ShipEditr_Script::GoToLevelSelect() {
  engine::Log::info("load levels");
  engine::Runtime::get().load_scene(kSceneLevels);
}

// ---- pressing, dropping, rotating ----

void Main_ShipEditr_Script::select_part(Object* part) {
  if (part) placement().select(*part);
}

void Main_ShipEditr_Script::clear_selection() {
  placement().clear_selection();
}

// Reached from ItemSlot::on_drop, which has already checked that the dragged object carries a
// DragDrop.
void Main_ShipEditr_Script::drop_on_slot(Object& slot, Object& part) {
  placement().drop(slot, part);
}

void Main_ShipEditr_Script::return_part_to_original_location(Object* part, bool glide) {
  if (part) placement().send_home(*part, glide);
}

void Main_ShipEditr_Script::rotate_part() {
  placement().rotate_selected();
}

int Main_ShipEditr_Script::get_angle(const std::string& partDir) const {
  // The game:: qualifier is needed: an unqualified call would find this member again and recurse
  // without end.
  return game::get_angle(partDir);
}

// ---- the level builder ----

void Main_ShipEditr_Script::show_admin_builder() {
  builder().offer();
}

// Called back by LevelBuilder::offer() in a development run, so show_admin_builder() is what leads
// to a filled palette.
void Main_ShipEditr_Script::add_parts_to_admin_builder() {
  builder().fill_palette();
}

void Main_ShipEditr_Script::update_Dropdown_Level() {
  builder().fill_chooser();
}

void Main_ShipEditr_Script::show_buider_slots() {
  details().show_palette();
}

void Main_ShipEditr_Script::show_Builder_options() {
  builder().open();
}

void Main_ShipEditr_Script::hide_Builder_options() {
  builder().close();
}

void Main_ShipEditr_Script::NextLevel() {
  builder().step_level(1);
}

void Main_ShipEditr_Script::PrevLevel() {
  builder().step_level(-1);
}

// Replaces the enemy grid with the chosen level. The chooser's listener, the next and previous
// steps and the opening of the builder all come through here.
void Main_ShipEditr_Script::loadLevel() {
  builder().load();
}

void Main_ShipEditr_Script::saveLevel() {
  builder().save();
}

void Main_ShipEditr_Script::move_enemy(int y_change, int x_change) {
  builder().shift(y_change, x_change);
}

// Row 0 is the top row, so up is a change of -1 in y. The information line is refreshed after a
// refused shift too, which then shows the same values.
void Main_ShipEditr_Script::move_enemy_up() {
  move_enemy(-1, 0);
  invoke("update_ship_info", kInfoDelay);
}

void Main_ShipEditr_Script::move_enemy_down() {
  move_enemy(1, 0);
  invoke("update_ship_info", kInfoDelay);
}

void Main_ShipEditr_Script::move_enemy_left() {
  move_enemy(0, -1);
  invoke("update_ship_info", kInfoDelay);
}

void Main_ShipEditr_Script::move_enemy_right() {
  move_enemy(0, 1);
  invoke("update_ship_info", kInfoDelay);
}

void Main_ShipEditr_Script::user_passed_all_levels() {
  builder().open_every_level();
}

// ---- undo and redo ----

bool Main_ShipEditr_Script::can_undo() const {
  return model_.can_undo(enemy_mode);
}

bool Main_ShipEditr_Script::can_redo() const {
  return model_.can_redo(enemy_mode);
}

void Main_ShipEditr_Script::undo() {
  // Tested here as well as in update(), because undo() is public and can be called from elsewhere
  // while a part is being carried.
  if (dragging()) return;
  board().undo(enemy_mode);
  // Called directly instead of through invoke(), so the ship information follows the restored
  // state without the usual delay.
  update_ship_info();
  board().show_history();
}

// Mirrors undo(), with the same guard against changing the board under a carried part.
void Main_ShipEditr_Script::redo() {
  if (dragging()) return;
  board().redo(enemy_mode);
  update_ship_info();
  board().show_history();
}

}  // namespace game
