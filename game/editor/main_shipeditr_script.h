#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/scene_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/editor/edit_history.h"
#include "game/rules/level_files.h"
#include "game/rules/ship_objects.h"

namespace game {

// One part object as the history keeps it: its name (prefix, cell code, position) and
// whether it shows its new mark. A group's list keeps the group's order.
struct EditorPart {
  std::string name;
  bool new_mark = false;

  bool operator==(const EditorPart&) const = default;
};
using EditorParts = std::vector<EditorPart>;

// The player's side of the editor: ship and storage, changed together by a drop.
struct ShipLayout {
  EditorParts ship;
  EditorParts storage;

  bool operator==(const ShipLayout&) const = default;
};

// The ship editor: the player's ship and storage as part objects on slots, the details of
// the part pressed last, the ship's power and defence, saving; and, in a development run,
// the level builder on the enemy grid.
class Main_ShipEditr_Script : public engine::ComponentOf<Main_ShipEditr_Script> {
 public:
  static constexpr int kStorageSlots = 25;

  // Scene objects, bound by name when the scene's build has returned.
  engine::SceneRef<engine::Object> slots_player{this, "slots_player"};
  engine::SceneRef<engine::Object> slots_storage{this, "slots_storage"};
  engine::SceneRef<engine::Object> slots_enemy{this, "slots_enemy"};
  engine::SceneRef<engine::Object> slots_builder{this, "slots_builder"};
  engine::SceneRef<engine::Object> parts{this, "parts"};
  engine::SceneRef<engine::Object> Part_template{this, "Part_template"};
  engine::SceneRef<engine::Object> parts_player{this, "parts_player"};
  engine::SceneRef<engine::Object> parts_enemy{this, "parts_enemy"};
  engine::SceneRef<engine::Object> parts_temp{this, "parts_temp"};
  engine::SceneRef<engine::Object> parts_storage{this, "parts_storage"};
  engine::SceneRef<engine::Object> parts_builder{this, "parts_builder"};
  engine::SceneRef<engine::Object> all_parts{this, "all_parts"};
  engine::SceneRef<engine::Object> info_box{this, "info_box"};
  engine::SceneRef<engine::Object> Error_box{this, "Error_box"};
  engine::SceneRef<engine::Object> Builder_control{this, "Builder_control"};
  engine::SceneRef<engine::Object> Builder_options{this, "Builder_options"};
  engine::SceneRef<engine::Object> BTN_save{this, "BTN_save"};
  engine::SceneRef<engine::Dropdown> Dropdown_Level{this, "Dropdown_Level"};
  engine::SceneRef<engine::Text> TXT_name{this, "TXT_name"};
  engine::SceneRef<engine::Text> TXT_description{this, "TXT_description"};
  engine::SceneRef<engine::Text> TXT_prise_rarity{this, "TXT_prise_rarity"};
  engine::SceneRef<engine::Text> TXT_defence{this, "TXT_defence"};
  engine::SceneRef<engine::Text> TXT_active_defence{this, "TXT_active_defence"};
  engine::SceneRef<engine::Text> TXT_shots{this, "TXT_shots"};
  engine::SceneRef<engine::Text> TXT_strength{this, "TXT_strength"};
  engine::SceneRef<engine::Text> TXT_speed{this, "TXT_speed"};
  engine::SceneRef<engine::Text> TXT_part_power{this, "TXT_part_power"};
  engine::SceneRef<engine::Text> TXT_part_defence{this, "TXT_part_defence"};
  engine::SceneRef<engine::Image> prise_rarity_bg{this, "prise_rarity_bg"};
  // Set by the scene's build: every part object has a "part_image" of its own, so the name
  // does not find the details panel's.
  engine::Ref<engine::Image> part_image;
  engine::SceneRef<engine::Text> TXT_Error{this, "TXT_Error"};
  engine::SceneRef<engine::Text> TXT_ship_power{this, "TXT_ship_power"};
  engine::SceneRef<engine::Text> TXT_ship_defence{this, "TXT_ship_defence"};
  engine::Ref<engine::Object> Last_selected_part;
  bool enemy_mode = false;

  // Undo and redo, and the level builder's own message line (the error line is hidden
  // while the builder is open).
  engine::SceneRef<engine::Button> BTN_undo{this, "BTN_undo"};
  engine::SceneRef<engine::Button> BTN_redo{this, "BTN_redo"};
  engine::SceneRef<engine::Text> TXT_builder_message{this, "TXT_builder_message"};

  Main_ShipEditr_Script();

  void start() override;
  void update() override;

  // Scene start and part objects.
  void create_parts();
  void CreateShip();
  void load_storage();
  // Makes the part object of a cell code on a slot; null (and a log line) when there is
  // no such slot or no template for the code.
  engine::Object* AddPart(const std::string& slot_type, int y, int x, const std::string& part);
  engine::Object* getShipPart(const std::string& partType, const std::string& partLevel);
  engine::Object* get_player_square(int y, int x);
  engine::Object* get_enemy_square(int y, int x);
  engine::Object* get_storage_square(int i);
  engine::Object* get_builder_square(int i);
  // Gives a part template (or a palette source) its picture and rarity colours.
  static void dress_part(engine::Object& part, const std::string& code);

  void update_ship_info();
  void show_part_info(const std::string& part_name);
  void show_error_message(const std::string& err);
  void reset_error();
  void show_info_box();
  void SaveShip();
  void GoToLevelSelect();

  // Pressing, dropping, rotating.
  void select_part(engine::Object* part);
  // No part pressed last any more, and no highlight.
  void clear_selection();
  void drop_on_slot(engine::Object& slot, engine::Object& part);
  // Sends a part to the slot its tag and name give: a glide, or at once.
  void return_part_to_original_location(engine::Object* part, bool glide = true);
  void rotate_part();
  int get_angle(const std::string& partDir) const;

  // The level builder.
  void show_admin_builder();
  void add_parts_to_admin_builder();
  void update_Dropdown_Level();
  void show_buider_slots();
  void show_Builder_options();
  void hide_Builder_options();
  void NextLevel();
  void PrevLevel();
  void loadLevel();
  void saveLevel();
  void move_enemy_up();
  void move_enemy_down();
  void move_enemy_left();
  void move_enemy_right();
  void move_enemy(int y_change, int x_change);
  void user_passed_all_levels();

  // Undo and redo of the side being edited: the player's ship and storage, or the enemy
  // ship in the builder.
  void undo();
  void redo();
  bool can_undo() const;
  bool can_redo() const;

  // The part objects of a group that are not going at the end of this frame.
  static std::vector<engine::Object*> live_parts(engine::Object* group);
  // Storage codes the editor does not show (past the 25 slots, or unreadable); saving puts
  // them back after the shown ones.
  const std::vector<std::string>& storage_set_aside() const { return storage_set_aside_; }

 private:
  // Reads the save file when the editor is the first scene of a run.
  void load_save_when_first();
  engine::Object* group_for_tag(std::string_view tag);
  // How the ship and the enemy grid are built from a grid: each part by AddPart.
  ShipObjectsOptions part_options(std::string_view slot_type);
  void show_enemy_cells(const std::vector<LevelCell>& cells);
  bool slot_free(engine::Object& slot, engine::Object& part);
  std::vector<LevelCell> enemy_cells();
  void clear_enemy_parts();
  void show_builder_message(const std::string& message, bool error);
  // The level the chooser names; absent when it has no entries.
  std::optional<int> chosen_level() const;

  static EditorParts capture(engine::Object* group);
  ShipLayout capture_ship();
  void restore(engine::Object* group, const std::string& tag, const EditorParts& parts);
  void record_change();
  void refresh_history_buttons();

  std::vector<std::string> storage_set_aside_;
  // Places among the set-aside codes of parts won since the last visit: their marks wait
  // for the visit that shows them.
  std::vector<int> set_aside_new_marks_;
  EditHistory<ShipLayout> ship_history_;
  EditHistory<EditorParts> enemy_history_;
};

}  // namespace game
