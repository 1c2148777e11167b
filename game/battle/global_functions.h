#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/scene_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/battle/data_box_text.h"
#include "game/battle/effect_pool.h"
#include "game/battle/fight_outcome.h"
#include "game/battle/object_pool.h"
#include "game/rules/grid.h"
#include "game/rules/object_names.h"

namespace engine {
struct Camera;
}  // namespace engine

namespace game {

// The controller of the "Play" scene: sets the fight up, assembles both ships part by part,
// and offers the services the other battle components share (templates, sound cues, part
// destruction, effects, health bars). Its operations are the game's own vocabulary; ships
// are built by the ship assembly (ship_assembly.h), and the win and loss follow the fight
// outcome (fight_outcome.h).
class globalFunctions : public engine::ComponentOf<globalFunctions> {
 public:
  globalFunctions();

  // Scene objects, bound by name when the scene's build has returned.
  engine::SceneRef<engine::Text> level_title{this, "level_title"};
  engine::SceneRef<engine::Text> DataBox{this, "DataBox"};
  // The debug data box panel that holds DataBox.
  engine::SceneRef<engine::Object> DataBox_panel{this, "DataBox_panel"};
  engine::SceneRef<engine::Object> All_parts_group{this, "All_parts_group"};
  engine::SceneRef<engine::Object> button_NextLevel{this, "button_NextLevel"};
  engine::SceneRef<engine::Object> Prizes_group{this, "Prizes_group"};
  engine::SceneRef<engine::Object> Astroids_group{this, "Astroids_group"};
  engine::SceneRef<engine::Object> Fires_group{this, "Fires_group"};
  // The ship roots, named after their ships.
  engine::SceneRef<engine::Object> PlayerShip{this, kShipPlayer.data()};
  engine::SceneRef<engine::Object> EnemyShip{this, kShipEnemy.data()};
  engine::SceneRef<engine::Image> Fireball_blue{this, "Fireball_blue"};
  engine::SceneRef<engine::Image> Laser_blue{this, "Laser_blue"};
  engine::SceneRef<engine::Object> Explosion_Purple{this, "Explosion_Purple"};
  engine::SceneRef<engine::Object> Base_Fire{this, "Base_Fire"};
  engine::SceneRef<engine::Object> CountDown{this, "CountDown"};
  engine::SceneRef<engine::Object> prise{this, "prise"};
  engine::SceneRef<engine::Object> Astroid1{this, "Astroid1"};
  engine::Camera* Main_camera = nullptr;  // the scene's camera, taken when the component wakes
  engine::SceneRef<engine::Object> UI_Win{this, "UI_Win"};
  engine::SceneRef<engine::Object> UI_Fail{this, "UI_Fail"};
  engine::SceneRef<engine::Object> Efects{this, "Efects"};
  engine::SceneRef<engine::Object> Btn_play_revive{this, "Btn_play_revive"};
  engine::SceneRef<engine::Object> Game_main_canvas{this, "Game_main_canvas"};
  engine::SceneRef<engine::Image> win_user_has_new_part{this, "win_user_has_new_part"};
  engine::SceneRef<engine::Image> fail_user_has_new_part{this, "fail_user_has_new_part"};
  engine::SceneRef<engine::Toggle> star_1{this, "star_1"};
  engine::SceneRef<engine::Toggle> star_2{this, "star_2"};
  engine::SceneRef<engine::Toggle> star_3{this, "star_3"};
  engine::SceneRef<engine::Text> TXT_win_stars{this, "TXT_win_stars"};

  // Numbers and flags, set by code.
  float Ship_Width = 0;
  float Ship_Height = 0;
  int game_max_level = 0;
  bool revive_used = false;
  int total_ship_parts = 0;
  engine::Vec2 player_original_position;  // z is always 0 in the battle

  // Copies of Explosion_Purple that parts going mid-fight take (made with the scene).
  engine::Ref<EffectPool> explosions;
  // Copies of prise and Astroid1 that prizes and the asteroid take (made with the scene).
  engine::Ref<ObjectPool> prize_pool;
  engine::Ref<ObjectPool> asteroid_pool;

  // The controller's own output, taken from its object at start.
  engine::Ref<engine::AudioSource> audioSource;
  // Sound clips, as resource paths.
  std::string audio_PartExplosion = "sounds/PartExplosion";
  std::string audio_ShipExplosion = "sounds/ShipExplosion";
  std::string audio_Shoot = "sounds/Shoot";
  std::string audio_LaserShoot = "sounds/LaserShot";
  std::string audio_prise_collect = "sounds/prise";
  std::string audio_defence_hit = "sounds/DefenceHit";
  std::string audio_revive = "sounds/revive";
  std::string audio_error = "sounds/Error";

  void awake() override;
  // The fight's set-up; see start_Main for what is done again on a rebuild.
  void start() override;
  // However the scene goes (a scene change, the window closed), a fight whose enemy was
  // destroyed leaves a whole win behind.
  void on_destroy() override;

  // Set-up and assembly.
  void start_Main();
  void CreateShip(engine::Object* Ship, const ShipGrid& ShipParts);
  void CreateShip(engine::Object* Ship, const EnemyShipGrid& ShipParts);
  void AddPart(engine::Object* Ship, int y, int x, int ShipBaseY, int ShipBaseX,
               const std::string& part, const std::string& shipType);
  // The ship grid's rules, as the controller's own operations.
  static std::pair<int, int> get_ShipBase(std::string_view shipType, const ShipGrid& ShipParts);
  static std::pair<int, int> get_ShipBase(std::string_view shipType,
                                          const EnemyShipGrid& ShipParts);
  static int get_angle(std::string_view partDir);
  void updatechilds(engine::Object* part, const std::string& shipType, const std::string& PartType,
                    int partLevel);
  engine::Object* getShipPart(const std::string& partType, const std::string& partLevel);
  void hide_buttons_in_android();
  void add_astroid_if_needed();
  // "PartExplosion", "ShipExplosion" and "Shoot" play on AS (the controller's own output when
  // AS is absent); every other cue on the controller's own output; unknown names do nothing.
  void PlayAudio(std::string_view name, engine::AudioSource* AS = nullptr);

  // Shots.
  void hide_all_fires();

  // Part destruction, effects and health bars.
  void destroy_part(engine::Object* part, engine::AudioSource* output);
  void animate(std::string_view name, engine::Object* at);
  void Update_healthBar(engine::Object* part, const std::string& type, int level, int current);
  void reset_Player_healthBars();
  void reset_Enemy_healthBars();

  // The end of a fight, the revive, the panels' buttons and the restarts (level_outcome.cpp).
  void NextLevel();
  void PlayerLost();
  void Show_UI_win();
  void Show_UI_fail();
  void update_level_stats();
  void mark_level_stars(int stars);
  void show_user_has_new_part();
  void reviveShip();
  void continue_game_after_revive();
  void UI_BTN_LevelSelect();
  void UI_BTN_ShipEditor();
  void UI_BTN_NextLevel();
  void UI_BTN_RestartLevel();
  void UI_BTN_won_but_TryAgain();
  void play_continue();
  void RestartLevel();
  void RestartGame();
  // Debug data box (shown with androidDebug): the last line kept, the new one below it.
  void UpdateDataBox(const std::vector<DataBoxValue>& values);
  // The asteroid (add_astroid.cpp) and prizes (relese_part.cpp).
  void add_astroid();
  void relese_part(const std::string& name, engine::Vec2 position, const std::string& code);

 private:
  // Whether start-up may build the fight; when not, it asks for the level select and says why.
  bool fight_can_open();
  // level_outcome.cpp: the timed calls it schedules by name, and its shared steps.
  void register_outcome_operations();
  void restart_in_place(bool from_first_level);
  // Completes the win of a fight whose enemy is destroyed before the player leaves it: the
  // wait for prizes and the asteroid cut short, the stars recorded, the game saved. Does
  // nothing for a fight not won or already kept.
  void keep_win();

  // The latches of this fight's win and loss.
  FightOutcome outcome_;
  // The start-up has read the level's enemy grid, which start_Main then builds.
  bool enemy_grid_read_ = false;
};

}  // namespace game
