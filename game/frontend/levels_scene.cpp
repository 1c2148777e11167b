#include "game/frontend/levels_scene.h"
#include "game/persistence/save_problem_line.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"
#include "game/frontend/global_levels.h"
#include "game/frontend/level_lock.h"
#include "game/persistence/save_and_load.h"
#include "game/rules/global_variables.h"
#include "game/rules/scene_kit.h"
#include "game/rules/scene_music.h"

namespace game {

using engine::Color;
using engine::Image;
using engine::Object;
using engine::Text;
using engine::Vec2;
using namespace scene_kit;

namespace {

constexpr float kScreenWidth = 1080;
// The map's content is as wide as the screen; five columns of buttons s = w / 2.5 apart
// centred in it make the button template w = width / 2.2 wide.
constexpr float kLevelButtonSide = kScreenWidth / 2.2f;
// Rows are 5/12 of the template's height apart, so the buttons are shown smaller than that.
constexpr float kLevelButtonScale = 0.36f;
constexpr Color kPlayerColor{110, 225, 120, 255};
constexpr Color kEnemyColor{245, 110, 95, 255};

constexpr float kUnderConstHeight = 170;
// Room below the first row and above the last one (and the note that follows it).
constexpr float kMapBottomMargin = 110;
constexpr float kMapTopMargin = 60;

// Anchored at a height (a fraction of the parent's) in the middle of its parent.
void anchor_bottom(Object* o, Vec2 pivot = {0.5f, 0.5f}, float height = 0) {
  o->rect()->anchor_min = o->rect()->anchor_max = {0.5f, height};
  o->rect()->pivot = pivot;
}

// The rows of level buttons, from the first row to the note above the last row. The map
// scrolls over exactly this much: the content around it is taller than the rows.
float level_rows_height() {
  const float u = kLevelButtonSide / 12;
  const int last_row_start = (GlobalVariables::level_last - 1) / 5 * 5 + 1;
  return kMapBottomMargin + u * static_cast<float>(last_row_start) + 2 * kUnderConstHeight +
         kMapTopMargin;
}

Object* level_button_template(engine::Scene& scene, Object* parent, float rows_height) {
  const Vec2 side{kLevelButtonSide, kLevelButtonSide};
  Object* b = element(scene, "BTN_Level_template", parent, {0, 0}, side);
  anchor_bottom(b, {0.5f, 0.5f}, kMapBottomMargin / rows_height);
  b->set_local_scale({kLevelButtonScale, kLevelButtonScale});
  b->add_component<Image>("images/Button_level");
  b->add_component<engine::Button>();
  label(scene, "Text", b, "", {0, 55}, {440, 240}, 190);
  for (int k = 1; k <= 3; ++k) {
    Object* star = picture(scene, "Star_" + std::to_string(k), b, "images/Star_off",
                           {-140.0f + 140.0f * static_cast<float>(k - 1), -135}, {130, 130});
    Object* on = picture(scene, "On", star, "images/Star_on", {0, 0}, {130, 130});
    auto* toggle = star->add_component<engine::Toggle>();
    toggle->graphic = on->get_component<Image>();
    toggle->set_is_on_without_notify(false);
  }
  Object* lock = picture(scene, "Lock", b, "images/Lock", {0, -125}, {190, 190});
  lock->get_component<Image>()->set_enabled(false);
  lock->add_component<LevelLock>();
  // A boss level's mark, in the corner the new-part badges leave free.
  Object* boss = picture(scene, "Boss", b, "images/Boss", {-180, 180}, {170, 170});
  boss->get_component<Image>()->set_enabled(false);
  for (const char* badge : {"NewPart_unknown", "NewPart_saw"}) {
    Object* o = picture(scene, badge, b, std::string("images/") + badge, {180, 180}, {170, 170});
    o->get_component<Image>()->set_enabled(false);
  }
  return b;
}

// A part tile: the rarity frame (the tile's parent) around the part's picture, with its
// name, count and "New" mark.
Image* part_tile(engine::Scene& scene, Object* parent, const std::string& code, Vec2 position) {
  Object* frame =
      picture(scene, "Tile_" + code, parent, "images/Prise_frame", position, {140, 140});
  Object* tile = picture(scene, "Part_" + code, frame, "images/" + code, {0, 0}, {112, 112});
  label(scene, "amount", tile, "", {0, -100}, {156, 48}, 36, kTextColor);
  label(scene, "name", tile, "", {0, -165}, {166, 100}, 28, kDimText);
  Object* mark = picture(scene, "New", tile, "images/New", {-38, 58}, {88, 44});
  mark->get_component<Image>()->set_enabled(false);
  return tile->get_component<Image>();
}

// Square icon buttons of the start panel.
Object* icon_button(engine::Scene& scene, const std::string& name, Object* parent,
                    const std::string& icon, Vec2 position) {
  Object* o = element(scene, name, parent, position, {130, 130});
  o->add_component<Image>(icon);
  o->add_component<engine::Button>();
  return o;
}

// The map: a scroll view over the content that holds the rows of level buttons.
struct LevelMap {
  Object* view = nullptr;
  Object* rows = nullptr;
};

LevelMap build_level_map(engine::Scene& scene, Object* canvas) {
  Object* map = element(scene, "Map", canvas, {0, 30}, {kScreenWidth, 1480});
  map->add_component<Image>("", Color{8, 12, 30, 110});
  // The level select sizes the content and sets its opening position; the map is dragged
  // by the rows inside it, so that it never shows the empty part of the content.
  Object* content = element(scene, "ScrollViewContent", map, {0, 0}, {kScreenWidth, 1480});
  anchor_bottom(content, {0.5f, 0});
  const float rows_height = level_rows_height();
  Object* group = element(scene, "Levels_group", content, {0, 0}, {kScreenWidth, rows_height});
  anchor_bottom(group, {0.5f, 0});
  const float first_row_anchor = kMapBottomMargin / rows_height;

  Object* under = element(scene, "Under_const", group, {0, 0}, {900, kUnderConstHeight});
  anchor_bottom(under, {0.5f, 0}, first_row_anchor);
  under->add_component<Image>("images/Panel");
  under->add_component<engine::Button>();
  label(scene, "Text", under, "New levels are under construction", {0, 0}, {0, 0}, 46, kAccent)
      ->rect()
      ->stretch_to_parent();
  under->set_active(false);

  Object* templates = scene.create_ui_object("Templates", canvas);
  level_button_template(scene, templates, rows_height);
  templates->set_active(false);
  return {map, group};
}

void build_bottom_bar(engine::Scene& scene, Object* canvas, Global_Levels* levels) {
  Object* to_main = button(scene, "BTN_main_menu", canvas, "Menu", "images/Button", {-270, -835},
                           {480, 150}, 52, "images/Icon_home");
  Object* to_editor = button(scene, "BTN_ship_editor", canvas, "Ship editor", "images/Button",
                             {270, -835}, {480, 150}, 52, "images/Icon_editor");
  Object* new_part_badge =
      picture(scene, "user_has_new_part", canvas, "images/New", {465, -770}, {120, 60});
  new_part_badge->get_component<Image>()->set_enabled(false);
  on_click(to_main, levels, &Global_Levels::GoToMain);
  on_click(to_editor, levels, &Global_Levels::GoToShipEditor);
}

// The start panel's two ships side by side: power, defence and which is stronger.
void build_ship_comparison(engine::Scene& scene, Object* panel) {
  label(scene, "Your ship", panel, "Your ship", {-300, 670}, {400, 70}, 46, kPlayerColor);
  label(scene, "Enemy ship", panel, "Enemy ship", {300, 670}, {400, 70}, 46, kEnemyColor);
  label(scene, "Power", panel, "Power", {0, 585}, {240, 70}, 40, kDimText);
  label(scene, "Defence", panel, "Defence", {0, 500}, {240, 70}, 40, kDimText);
  label(scene, "TXT_player_ship_power", panel, "", {-300, 585}, {340, 80}, 60);
  label(scene, "TXT_player_ship_defence", panel, "", {-300, 500}, {340, 80}, 60);
  label(scene, "TXT_enemy_ship_power", panel, "", {300, 585}, {340, 80}, 60);
  label(scene, "TXT_enemy_ship_defence", panel, "", {300, 500}, {340, 80}, 60);
  picture(scene, "Player_Ship_power", panel, "images/Bar", {-250, 415}, {420, 44});
  picture(scene, "Enemy_Ship_power", panel, "images/Bar", {250, 415}, {420, 44});
  label(scene, "player_stronger", panel, "Your ship is stronger", {0, 330}, {960, 80}, 50,
        kPlayerColor);
  Object* enemy_stronger = label(scene, "enemy_stronger", panel, "The enemy ship is stronger",
                                 {0, 330}, {960, 80}, 50, kEnemyColor);
  enemy_stronger->set_active(false);
}

// A boss level's title stands between two boss marks, and "Boss" between the two ships.
void build_boss_marker(engine::Scene& scene, Object* panel) {
  Object* boss = element(scene, "boss_marker", panel, {0, 730}, {1000, 240});
  picture(scene, "Boss_left", boss, "images/Boss", {-250, 60}, {100, 100});
  picture(scene, "Boss_right", boss, "images/Boss", {250, 60}, {100, 100});
  label(scene, "Text", boss, "Boss", {0, -60}, {190, 70}, 46, kEnemyColor);
  boss->set_active(false);
}

// The start panel, above the map while it is open.
void build_start_panel(engine::Scene& scene, Object* canvas, Global_Levels* levels) {
  Object* start_ui = shade(scene, "start_level_ui", canvas);
  Object* panel = picture(scene, "Panel", start_ui, "images/Panel", {0, 0}, {1040, 1800}, true);
  label(scene, "start_level_ui_title", panel, "", {0, 790}, {600, 120}, 80, kAccent);
  build_boss_marker(scene, panel);
  Object* prev = icon_button(scene, "BTN_prev_level", panel, "images/Icon_prev", {-400, 790});
  Object* next = icon_button(scene, "BTN_next_level", panel, "images/Icon_next", {400, 790});
  build_ship_comparison(scene, panel);

  label(scene, "Parts", panel, "Parts of the enemy ship", {0, 235}, {960, 70}, 44, kDimText);
  const auto& tiles = Global_Levels::part_tiles();
  for (size_t i = 0; i < tiles.size(); ++i) {
    const float x = -425.0f + 170.0f * static_cast<float>(i % 6);
    const float y = 110.0f - 295.0f * static_cast<float>(i / 6);
    part_tile(scene, panel, tiles[i].code, {x, y});
  }

  Object* close = button(scene, "BTN_close_start_level", panel, "Map", "images/Button",
                         {-350, -790}, {280, 140}, 48, "images/Icon_close");
  Object* panel_editor = button(scene, "BTN_start_level_ship_editor", panel, "Editor",
                                "images/Button", {-20, -790}, {320, 140}, 48, "images/Icon_editor");
  Object* play = button(scene, "BTN_play_level", panel, "Play", "images/Button_play", {330, -790},
                        {320, 140}, 56, "images/Icon_play");
  start_ui->set_active(false);

  on_click(panel_editor, levels, &Global_Levels::GoToShipEditor);
  on_click(prev, levels, &Global_Levels::show_prev_level);
  on_click(next, levels, &Global_Levels::show_next_level);
  on_click(close, levels, &Global_Levels::hide_start_level_ui);
  on_click(play, levels, &Global_Levels::start_play_level);
}

}  // namespace

void build_levels_scene(engine::Scene& scene) {
  // The save component first: it loads the file before the level select marks the game as
  // started.
  scene.create_object("SaveAndLoad")->add_component<save_and_load>();
  auto* levels = scene.create_object("GlobalLevels")->add_component<Global_Levels>();

  Object* canvas = canvas_with_background(scene);
  scene.create_object("Music")->add_component<SceneMusic>();
  label(scene, "Title", canvas, "Select a level", {0, 860}, {1000, 120}, 72, kAccent);
  const LevelMap map = build_level_map(scene, canvas);
  build_bottom_bar(scene, canvas, levels);
  build_start_panel(scene, canvas, levels);

  // Added after the level select so that its start clamps the rows into the map once the
  // content has its opening position.
  map.view->add_component<engine::ScrollView>()->content = map.rows;
  save_problem_strip(scene, canvas);
}

}  // namespace game
