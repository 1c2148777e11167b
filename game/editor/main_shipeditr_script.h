#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/scene_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/editor/details_panel.h"
#include "game/editor/editor_board.h"
#include "game/editor/level_builder.h"
#include "game/editor/part_placement.h"
#include "game/editor/ship_storage_model.h"

namespace game {

// The ship editor's controller: the player's ship and storage as part objects on slots, the
// details of the part pressed last, the ship's power and defence, saving; and, in a
// development run, the level builder on the enemy grid. Its operations are the editor's
// vocabulary; each hands its work to the board (the model of ship, storage and enemy grid,
// with undo, and the part objects that show it), the part placement (pressing, dropping,
// turning), the details panel or the level builder.
class Main_ShipEditr_Script : public engine::ComponentOf<Main_ShipEditr_Script> {
 public:
  static constexpr int kStorageSlots = ShipStorageModel::kStorageSlots;
  // How long after a change the line of power and defence is shown again.
  static constexpr float kInfoDelay = 0.2f;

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
  // Adds a part of a cell code on a slot ("player", "enemy", else storage slot y) and makes
  // its object; null (and a log line) for a text that is no cell code, a code without a
  // template, or no such slot.
  engine::Object* AddPart(const std::string& slot_type, int y, int x, const std::string& part);
  engine::Object* getShipPart(const std::string& partType, const std::string& partLevel);
  engine::Object* get_player_square(int y, int x);
  engine::Object* get_enemy_square(int y, int x);
  engine::Object* get_storage_square(int i);
  engine::Object* get_builder_square(int i);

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
  // Sends a part back to its slot (a palette part to its builder slot): a glide, or at once.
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

 private:
  EditorBoard board() { return EditorBoard(*this, model_, views_); }
  PartPlacement placement() { return PartPlacement(*this, board()); }
  LevelBuilder builder() { return LevelBuilder(*this, board()); }
  DetailsPanel details() { return DetailsPanel(*this); }

  ShipStorageModel model_;
  PartViews views_;
};

}  // namespace game
