#include "game/editor/ship_editor_scene.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "game/editor/drag_drop.h"
#include "game/editor/editor_palette.h"
#include "game/editor/editor_scene_kit.h"
#include "game/editor/main_shipeditr_script.h"
#include "game/editor/part_look.h"
#include "game/editor/return_part_to_slot.h"
#include "game/persistence/save_problem_line.h"
#include "game/rules/object_names.h"
#include "game/rules/scene_kit.h"
#include "game/rules/scene_music.h"

namespace game {

using engine::Color;
using engine::Image;
using engine::Object;
using engine::Vec2;
using namespace scene_kit;
using namespace editor_scene;

namespace {

// The part objects' own size; each is drawn as large as its slot allows (fit_to_slot). Slots
// are sized for a thumb: a 390 x 844 point phone shows the 1080 x 1920 screen at 390 / 1080
// of a point per unit, so a storage slot of 134 units is 48 points across, a ship's slot 45.
constexpr float kPartSide = 88;

// Where each grid lies (its centre) and how far apart its cells are.
constexpr Vec2 kPlayerGridCentre{0, 393};
constexpr float kPlayerCell = 132;
constexpr Vec2 kStorageCentre{-175, -395};
constexpr float kStorageCell = 140;
constexpr Vec2 kEnemyGridCentre{0, 290};
constexpr float kEnemyCell = 90;
// The details panel, beside the storage.
constexpr Vec2 kInfoCentre{360, -395};
constexpr Vec2 kInfoSize{340, 700};
// The level builder's options and palette, in the place of storage and details.
constexpr Vec2 kOptionsCentre{-270, -470};
constexpr Vec2 kPanelCentre{270, -470};
constexpr Vec2 kPanelSize{520, 560};
constexpr float kPaletteCell = 96;
constexpr int kPaletteColumns = 5;

constexpr Color kErrorColor{255, 120, 100, 255};
constexpr const char* kButtonLook = "images/Button";

void top_bar(Build& b) {
  make_label(b, b.canvas, {"Title", "Ship editor", {-305, 880}, {370, 100}, 54, kAccent, kLeft});
  make_buttons(
      b, b.canvas,
      {{"BTN_undo", "Undo", kButtonLook, {10, 880}, {170, 96}, 40, &Main_ShipEditr_Script::undo},
       {"BTN_redo", "Redo", kButtonLook, {190, 880}, {170, 96}, 40, &Main_ShipEditr_Script::redo}});
  for (const LabelDef& d : {
           LabelDef{"Power", "Power", {-440, 760}, {160, 70}, 36, kDimText, kRight},
           LabelDef{"TXT_ship_power", "", {-280, 760}, {150, 70}, 46, kAccent, kLeft},
           LabelDef{"Defence", "Defence", {-100, 760}, {180, 70}, 36, kDimText, kRight},
           LabelDef{"TXT_ship_defence", "", {70, 760}, {150, 70}, 46, kAccent, kLeft},
       })
    make_label(b, b.canvas, d);
}

// The groups of part objects are made before the slots so the slots can point at them;
// they are moved above the panels once those are built.
void part_groups(Build& b) {
  b.parts_player = full_screen_group(b, "parts_player");
  b.parts_storage = full_screen_group(b, "parts_storage");
  b.parts_enemy = full_screen_group(b, "parts_enemy");
  b.parts_builder = full_screen_group(b, "parts_builder");
}

// The player's ship grid, storage (five rows of five, filled from the top left) and the
// level builder's enemy grid, which it returns.
Object* slot_grids(Build& b) {
  Object* player = element(b.scene, "slots_player", b.canvas, kPlayerGridCentre,
                           {5 * kPlayerCell, 5 * kPlayerCell});
  add_slots(b, player, {kTagPlayer, "images/Slot", 25, 5, kPlayerCell, 8, grid_name});

  Object* storage = element(b.scene, "slots_storage", b.canvas, kStorageCentre,
                            {5 * kStorageCell, 5 * kStorageCell});
  make_label(b, storage,
             {"Storage", "Storage", {0, 2.5f * kStorageCell + 20}, {500, 40}, 32, kDimText});
  add_slots(b, storage,
            {kTagStorage, "images/Slot_storage", Main_ShipEditr_Script::kStorageSlots, 5,
             kStorageCell, 6, storage_name});

  Object* enemy = element(b.scene, "slots_enemy", b.canvas, kEnemyGridCentre,
                          {10 * kEnemyCell, 10 * kEnemyCell});
  add_slots(b, enemy, {kTagEnemy, "images/Slot", 100, 10, kEnemyCell, 4, grid_name});
  return enemy;
}

// The details panel; returns its picture of the part pressed last.
Image* details_panel(Build& b) {
  Object* box =
      picture(b.scene, "info_box", b.canvas, "images/Panel", kInfoCentre, kInfoSize, true);
  Image* image =
      picture(b.scene, "part_image", box, "", {0, 265}, {110, 110})->get_component<Image>();
  image->set_enabled(false);
  make_label(b, box, {"TXT_name", "", {0, 180}, {320, 44}, 26, kAccent});
  Object* rarity_bg = picture(b.scene, "prise_rarity_bg", box, "images/Tile", {0, 135}, {300, 40});
  rarity_bg->get_component<Image>()->color = Color{0, 0, 0, 0};
  make_label(b, rarity_bg, {"TXT_prise_rarity", "", {0, 0}, {280, 42}, 26, Color{20, 24, 40, 255}});
  make_label(b, box,
             {"TXT_description", "Press a part to see it here", {0, 55}, {316, 110}, 22, kDimText});
  // Each line: its name on the left, its value on the right.
  struct Line {
    const char* name;
    const char* caption;
    float y;
  };
  for (const Line& line :
       {Line{"TXT_defence", "Defence", -35}, Line{"TXT_active_defence", "Active defence", -77},
        Line{"TXT_shots", "Shots", -119}, Line{"TXT_strength", "Strength", -161},
        Line{"TXT_speed", "Speed", -203}, Line{"TXT_part_power", "Power", -245},
        Line{"TXT_part_defence", "Total defence", -287}}) {
    label(b.scene, std::string(line.name) + "_caption", box, line.caption, {-50, line.y}, {220, 46},
          27, kDimText, kLeft);
    make_label(b, box, {line.name, "", {105, line.y}, {110, 46}, 30, kTextColor, kRight});
  }
  return image;
}

// The palette: one slot per part code it offers, in the details panel's place.
Object* palette_slots(Build& b) {
  Object* slots = element(b.scene, "slots_builder", b.canvas, kPanelCentre, kPanelSize);
  slots->add_component<Image>("images/Panel")->raycast_target = false;
  add_slots(b, slots,
            {kTagBuilder, "images/Slot_storage", static_cast<int>(builder_palette_codes().size()),
             kPaletteColumns, kPaletteCell, 6, builder_name});
  return slots;
}

// The level builder's panel, in the place of storage: the level chooser between its
// arrows, the shifts of the enemy ship, saving, opening every level, closing, its message.
Object* builder_panel(Build& b) {
  using S = Main_ShipEditr_Script;
  Object* options = picture(b.scene, "Builder_options", b.canvas, "images/Panel", kOptionsCentre,
                            kPanelSize, true);
  make_button(b, options,
              {"BTN_prev_level",
               "",
               kButtonLook,
               {-195, 210},
               {110, 100},
               40,
               &S::PrevLevel,
               "images/Icon_prev"});
  Object* chooser = element(b.scene, "Dropdown_Level", options, {0, 210}, {250, 100});
  chooser->add_component<Image>()->color = Color{60, 66, 100, 255};
  make_label(b, chooser, {"Caption", "", {-20, 0}, {180, 90}, 44});
  make_label(b, chooser, {"Arrow", "v", {95, 0}, {50, 90}, 40, kAccent});
  chooser->add_component<engine::Dropdown>();
  make_buttons(
      b, options,
      {{"BTN_next_level",
        "",
        kButtonLook,
        {195, 210},
        {110, 100},
        40,
        &S::NextLevel,
        "images/Icon_next"},
       {"BTN_move_Up", "Up", kButtonLook, {-189, 90}, {120, 92}, 32, &S::move_enemy_up},
       {"BTN_move_Down", "Down", kButtonLook, {-63, 90}, {120, 92}, 32, &S::move_enemy_down},
       {"BTN_move_Left", "Left", kButtonLook, {63, 90}, {120, 92}, 32, &S::move_enemy_left},
       {"BTN_move_Right", "Right", kButtonLook, {189, 90}, {120, 92}, 32, &S::move_enemy_right},
       {"BTN_save_level",
        "Save level",
        "images/Button_play",
        {-128, -30},
        {244, 100},
        36,
        &S::saveLevel},
       {"BTN_all_levels_passed",
        "Open all",
        kButtonLook,
        {128, -30},
        {244, 100},
        36,
        &S::user_passed_all_levels},
       {"BTN_close_builder",
        "Close builder",
        kButtonLook,
        {0, -145},
        {500, 92},
        36,
        &S::hide_Builder_options}});
  make_label(b, options, {"TXT_builder_message", "", {0, -235}, {490, 90}, 27});
  return options;
}

// The error line; the bottom bar: back without saving, rotate, the delete area, save; and
// the builder's controls, shown in a development run only.
void bars(Build& b) {
  using S = Main_ShipEditr_Script;
  Object* error_box = element(b.scene, "Error_box", b.canvas, {0, 28}, {1040, 80});
  make_label(b, error_box, {"TXT_Error", "", {0, 0}, {1020, 80}, 38, kErrorColor});

  make_buttons(
      b, b.canvas,
      {{"BTN_levels", "Levels", kButtonLook, {-400, -840}, {250, 130}, 42, &S::GoToLevelSelect},
       {"BTN_rotate", "Rotate", kButtonLook, {-135, -840}, {250, 130}, 42, &S::rotate_part}});
  Object* bin = drop_slot(b, "Delete_area", kTagStorageDelete, b.canvas, {130, -840}, {250, 130},
                          "images/Button_danger");
  make_label(b, bin, {"Text", "Delete", {0, 0}, {230, 120}, 42});
  make_button(
      b, b.canvas,
      {"BTN_save", "Save", "images/Button_play", {400, -840}, {250, 130}, 46, &S::SaveShip});

  Object* control = element(b.scene, "Builder_control", b.canvas, {0, 0}, kFullScreen);
  make_buttons(
      b, control,
      {{"BTN_builder", "Builder", kButtonLook, {420, 880}, {220, 96}, 40, &S::show_Builder_options},
       {"BTN_details", "Details", kButtonLook, {275, 760}, {190, 76}, 32, &S::show_info_box},
       {"BTN_palette", "Palette", kButtonLook, {465, 760}, {190, 76}, 32, &S::show_buider_slots}});
}

// Parts lie above every slot and panel; a drop on a part reaches its group, which sends the
// dragged part back. The palette's parts cover its slots: a drop on them is a drop on the
// palette. Parts on their way out wait in a hidden group.
void parts_on_top(Build& b) {
  for (Object* group : {b.parts_player, b.parts_storage, b.parts_enemy, b.parts_builder}) {
    group->set_sibling_index(b.canvas->child_count() - 1);
    if (group != b.parts_builder) group->add_component<return_part_to_slot>()->SE = b.se;
  }
  b.parts_builder->set_tag(std::string(kTagBuilder));
  wire_drops(*b.parts_builder, b);
  full_screen_group(b, "parts_temp")->set_active(false);
}

// The template of every part object: the selection highlight (its own image, off), the
// rarity background, the picture and the new mark, an opacity group and the drag component.
Object* part_template(Build& b, Object* parent) {
  Object* part = element(b.scene, "Part_template", parent, {0, 0}, {kPartSide, kPartSide});
  part->add_component<Image>("images/Selection")->set_enabled(false);
  Object* bg =
      picture(b.scene, "part_bg", part, "images/Tile", {0, 0}, {kPartSide, kPartSide}, true);
  bg->get_component<Image>()->color = Color{255, 255, 255, 70};
  picture(b.scene, "part_image", part, "", {0, 0}, {kPartSide - 8, kPartSide - 8});
  Object* mark = picture(b.scene, "New", part, "images/New", {-18, 30}, {56, 28});
  mark->get_component<Image>()->set_enabled(false);
  part->add_component<engine::CanvasGroup>();
  auto* drag = part->add_component<DragDrop>();
  drag->canvas = b.canvas->get_component<engine::Canvas>();
  drag->SE = b.se;
  return part;
}

// The part template, the group of the templates made from it at the start, and the
// palette's sources: out of view and out of reach.
void templates(Build& b) {
  Object* holder = full_screen_group(b, "Templates");
  Object* tmpl = part_template(b, holder);
  Object* parts = full_screen_group(b, "parts");
  Object* sources = full_screen_group(b, "all_parts");
  for (const std::string& code : builder_palette_codes()) {
    Object* source = b.scene.instantiate(*tmpl, sources);
    source->set_name(code);
    dress_part(*source, code);
  }
  for (Object* o : {holder, parts, sources})
    o->set_active(false);
}

}  // namespace

void build_ship_editor_scene(engine::Scene& scene) {
  auto* se = scene.create_object("ShipEditor")->add_component<Main_ShipEditr_Script>();
  Build b{scene, se, canvas_with_background(scene)};
  scene.create_object("Music")->add_component<SceneMusic>();
  top_bar(b);
  part_groups(b);
  Object* enemy_slots = slot_grids(b);
  Image* part_image = details_panel(b);
  Object* palette = palette_slots(b);
  Object* options = builder_panel(b);
  bars(b);
  parts_on_top(b);
  templates(b);
  save_problem_strip(scene, b.canvas);
  // What shows at the start: the player's side, the details panel.
  for (Object* o : {enemy_slots, b.parts_enemy, palette, b.parts_builder, options})
    o->set_active(false);
  // The only field set here: see its declaration.
  se->part_image = part_image;
}

}  // namespace game
