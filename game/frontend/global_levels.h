#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/scene_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/rules/cell_code.h"

namespace game {

// The level select: one button per level on a scrolling map, and the start panel that
// compares the level's enemy ship with the player's and lists its parts.
class Global_Levels : public engine::ComponentOf<Global_Levels> {
 public:
  // The objects of the scene it works with, bound by name when the scene is built.
  engine::SceneRef<engine::Button> Under_const{this, "Under_const"};
  engine::SceneRef<engine::Button> BTN_Level_template{this, "BTN_Level_template"};
  engine::SceneRef<engine::Object> Levels_group{this, "Levels_group"};
  engine::SceneRef<engine::Object> ScrollViewContent{this, "ScrollViewContent"};
  engine::SceneRef<engine::Image> user_has_new_part{this, "user_has_new_part"};
  engine::SceneRef<engine::Object> start_level_ui{this, "start_level_ui"};
  engine::SceneRef<engine::Text> start_level_ui_title{this, "start_level_ui_title"};
  engine::SceneRef<engine::Text> TXT_player_ship_power{this, "TXT_player_ship_power"};
  engine::SceneRef<engine::Text> TXT_player_ship_defence{this, "TXT_player_ship_defence"};
  engine::SceneRef<engine::Text> TXT_enemy_ship_power{this, "TXT_enemy_ship_power"};
  engine::SceneRef<engine::Text> TXT_enemy_ship_defence{this, "TXT_enemy_ship_defence"};
  engine::SceneRef<engine::Image> Enemy_Ship_power{this, "Enemy_Ship_power"};
  engine::SceneRef<engine::Image> Player_Ship_power{this, "Player_Ship_power"};
  engine::SceneRef<engine::Object> enemy_stronger{this, "enemy_stronger"};
  engine::SceneRef<engine::Object> player_stronger{this, "player_stronger"};
  // Shown on the start panel of a boss level.
  engine::SceneRef<engine::Object> boss_marker{this, "boss_marker"};

  // The part tiles of the start panel.
  engine::SceneRef<engine::Image> EnemyShip{this, "Part_O0"};
  engine::SceneRef<engine::Image> ShipGunA0{this, "Part_A0"};
  engine::SceneRef<engine::Image> ShipGunA1{this, "Part_A1"};
  engine::SceneRef<engine::Image> ShipGunA2{this, "Part_A2"};
  engine::SceneRef<engine::Image> ShipGunA3{this, "Part_A3"};
  engine::SceneRef<engine::Image> ShipGunA4{this, "Part_A4"};
  engine::SceneRef<engine::Image> ShipGunB0{this, "Part_B0"};
  engine::SceneRef<engine::Image> ShipGunB1{this, "Part_B1"};
  engine::SceneRef<engine::Image> ShipGunB2{this, "Part_B2"};
  engine::SceneRef<engine::Image> ShipGunB3{this, "Part_B3"};
  engine::SceneRef<engine::Image> ShipGunB4{this, "Part_B4"};
  engine::SceneRef<engine::Image> DefenceBlockD0{this, "Part_D0"};
  engine::SceneRef<engine::Image> ActiveDefenceBlockE0{this, "Part_E0"};
  engine::SceneRef<engine::Image> ActiveDefenceBlockE1{this, "Part_E1"};
  engine::SceneRef<engine::Image> ActiveDefenceBlockE2{this, "Part_E2"};
  engine::SceneRef<engine::Image> AntiLazerC0{this, "Part_C0"};
  engine::SceneRef<engine::Image> AntiLazerC1{this, "Part_C1"};
  engine::SceneRef<engine::Image> HealerH0{this, "Part_H0"};

  bool run_show_start_level_ui = true;

  struct PartTile {
    engine::SceneRef<engine::Image> Global_Levels::*tile;
    PartCode part;
    std::string code;  // the part's code, which names the tile's object ("Part_" + code)
  };
  // The 18 tiles in the order the start panel fills them (the part table's), with the part
  // each stands for.
  static const std::vector<PartTile>& part_tiles();

  void start() override;
  // The back action (Escape, a phone's back): closes the start panel, else back to the menu.
  void update() override;

  void add_levels_buttons();
  void show_user_has_new_part();
  void update_player_ship_info();
  void set_parts_name();
  void mark_level_stars(engine::Object& button, int n);
  void SetButtonOnClickAnswer(engine::Button& button, int level, const std::string& new_part);
  void show_start_level_ui(int level, const std::string& new_part);
  void update_enemy_ship_info(int level);
  void set_parts_bg_color();
  void update_part_detail(engine::Image& tile, const std::string& code, const std::string& new_part,
                          int level);
  static int count_parts(const std::vector<std::string>& list, const std::string& code);

  void show_next_level();
  void show_prev_level();
  void hide_start_level_ui();
  void start_play_level();
  void GoToShipEditor();
  void GoToMain();

 private:
  // Runs the click action of the button of a level, as a press would.
  void click_level_button(int level);
  // Scrolls the map so that the row of a level is in view: (level - 10) / 5 rows of 5 u,
  // cut toward zero. With the map's scroll view started, the rows are put back where the
  // scene placed them first and kept within the map.
  void scroll_map_to(int level);

  float row_unit_ = 0;              // u: a twelfth of the level button template's height
  engine::Vec2 levels_group_home_;  // where the scene placed the rows
  bool follow_on_close_ = false;    // the arrows moved the start panel to another level
};

}  // namespace game
