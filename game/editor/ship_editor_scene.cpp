#include "game/editor/ship_editor_scene.h"

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "game/editor/drag_drop.h"
#include "game/editor/item_slot.h"
#include "game/editor/main_shipeditr_script.h"
#include "game/editor/return_part_to_slot.h"
#include "game/rules/object_names.h"
#include "game/rules/scene_kit.h"
#include "game/rules/scene_music.h"

namespace game {

using engine::Color;
using engine::Image;
using engine::Object;
using engine::Text;
using engine::TextAlignment;
using engine::Vec2;
using namespace scene_kit;

namespace {

// The part objects' own size; each is drawn as large as its slot allows. Slots are sized for
// a thumb: a 390 x 844 point phone shows the 1080 x 1920 screen at 390 / 1080 of a point per
// unit, so a storage slot of 134 units is 48 points across, a ship's slot 45.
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

// A cell's centre in a grid of `rows` x `cols` centred on the group's origin; row 0 on top.
Vec2 cell_centre(int y, int x, int rows, int cols, float cell) {
  return {(static_cast<float>(x) - static_cast<float>(cols - 1) / 2) * cell,
          (static_cast<float>(rows - 1) / 2 - static_cast<float>(y)) * cell};
}

// A group as large as the screen, centred: its children's positions are screen positions.
Object* full_screen_group(engine::Scene& scene, const std::string& name, Object* parent) {
  return element(scene, name, parent, {0, 0}, {1080, 1920});
}

struct Wiring {
  Main_ShipEditr_Script* se = nullptr;
  Object* parts_player = nullptr;
  Object* parts_storage = nullptr;
  Object* parts_enemy = nullptr;
};

Object* drop_slot(engine::Scene& scene, const std::string& name, const std::string& tag,
                  Object* parent, Vec2 position, Vec2 size, const std::string& look,
                  const Wiring& w) {
  Object* o = picture(scene, name, parent, look, position, size, true);
  o->set_tag(tag);
  auto* item = o->add_component<ItemSlot>();
  item->SE = w.se;
  item->parts_player = w.parts_player;
  item->parts_storage = w.parts_storage;
  item->parts_enemy = w.parts_enemy;
  return o;
}

// The template of every part object: the selection highlight (its own image, off), the
// rarity background, the picture and the new mark, an opacity group and the drag component.
Object* part_template(engine::Scene& scene, Object* parent, Object* canvas,
                      Main_ShipEditr_Script* se) {
  Object* part = element(scene, "Part_template", parent, {0, 0}, {kPartSide, kPartSide});
  auto* highlight = part->add_component<Image>("images/Selection");
  highlight->set_enabled(false);
  Object* bg = picture(scene, "part_bg", part, "images/Tile", {0, 0}, {kPartSide, kPartSide}, true);
  bg->get_component<Image>()->color = Color{255, 255, 255, 70};
  picture(scene, "part_image", part, "", {0, 0}, {kPartSide - 8, kPartSide - 8});
  Object* mark = picture(scene, "New", part, "images/New", {-18, 30}, {56, 28});
  mark->get_component<Image>()->set_enabled(false);
  part->add_component<engine::CanvasGroup>();
  auto* drag = part->add_component<DragDrop>();
  drag->canvas = canvas->get_component<engine::Canvas>();
  drag->SE = se;
  return part;
}

// A line of the details panel: its name on the left, its value on the right.
void detail_line(engine::Scene& scene, Object* panel, const std::string& name,
                 const std::string& caption, float y) {
  label(scene, name + "_caption", panel, caption, {-50, y}, {220, 46}, 27, kDimText,
        TextAlignment::MiddleLeft);
  label(scene, name, panel, "", {105, y}, {110, 46}, 30, kTextColor, TextAlignment::MiddleRight);
}

}  // namespace

const std::vector<std::string>& builder_palette_codes() {
  static const std::vector<std::string> codes = {
      "O0", "A0", "A1", "A2", "A3", "A4", "B0", "B1", "B2", "B3", "B4", "C0", "C1", "D0",
      "D1", "E0", "E1", "E2", "H0", "S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8"};
  return codes;
}

void build_ship_editor_scene(engine::Scene& scene) {
  auto* se = scene.create_object("ShipEditor")->add_component<Main_ShipEditr_Script>();
  Object* canvas = canvas_with_background(scene);
  scene.create_object("Music")->add_component<SceneMusic>();

  // Top bar and the power and defence line.
  label(scene, "Title", canvas, "Ship editor", {-345, 880}, {370, 100}, 54, kAccent,
        TextAlignment::MiddleLeft);
  Object* undo =
      button(scene, "BTN_undo", canvas, "Undo", "images/Button", {10, 880}, {170, 96}, 40);
  Object* redo =
      button(scene, "BTN_redo", canvas, "Redo", "images/Button", {190, 880}, {170, 96}, 40);
  label(scene, "Power", canvas, "Power", {-440, 760}, {160, 70}, 36, kDimText,
        TextAlignment::MiddleRight);
  label(scene, "TXT_ship_power", canvas, "", {-280, 760}, {150, 70}, 46, kAccent,
        TextAlignment::MiddleLeft);
  label(scene, "Defence", canvas, "Defence", {-100, 760}, {180, 70}, 36, kDimText,
        TextAlignment::MiddleRight);
  label(scene, "TXT_ship_defence", canvas, "", {70, 760}, {150, 70}, 46, kAccent,
        TextAlignment::MiddleLeft);

  // The groups of part objects are made first so the slots can point at them, and moved
  // above the panels once those are built.
  Object* parts_player = full_screen_group(scene, "parts_player", canvas);
  Object* parts_storage = full_screen_group(scene, "parts_storage", canvas);
  Object* parts_enemy = full_screen_group(scene, "parts_enemy", canvas);
  Object* parts_builder = full_screen_group(scene, "parts_builder", canvas);
  const Wiring w{se, parts_player, parts_storage, parts_enemy};

  // The player's ship grid.
  Object* slots_player =
      element(scene, "slots_player", canvas, kPlayerGridCentre, {5 * kPlayerCell, 5 * kPlayerCell});
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
      drop_slot(scene, grid_slot_name(y, x), std::string(kTagPlayer), slots_player,
                cell_centre(y, x, 5, 5, kPlayerCell), {kPlayerCell - 8, kPlayerCell - 8},
                "images/Slot", w);

  // Storage: five rows of five, filled from the top left.
  Object* slots_storage =
      element(scene, "slots_storage", canvas, kStorageCentre, {5 * kStorageCell, 5 * kStorageCell});
  label(scene, "Storage", slots_storage, "Storage", {0, 2.5f * kStorageCell + 20}, {500, 40}, 32,
        kDimText);
  for (int i = 0; i < Main_ShipEditr_Script::kStorageSlots; ++i)
    drop_slot(scene, storage_slot_name(i), std::string(kTagStorage), slots_storage,
              cell_centre(i / 5, i % 5, 5, 5, kStorageCell), {kStorageCell - 6, kStorageCell - 6},
              "images/Slot_storage", w);

  // The level builder's enemy grid, hidden until the builder opens.
  Object* slots_enemy =
      element(scene, "slots_enemy", canvas, kEnemyGridCentre, {10 * kEnemyCell, 10 * kEnemyCell});
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      drop_slot(scene, grid_slot_name(y, x), std::string(kTagEnemy), slots_enemy,
                cell_centre(y, x, 10, 10, kEnemyCell), {kEnemyCell - 4, kEnemyCell - 4},
                "images/Slot", w);

  // The details panel, and the palette that shares its place.
  Object* info_box =
      picture(scene, "info_box", canvas, "images/Panel", kInfoCentre, kInfoSize, true);
  Object* image = picture(scene, "part_image", info_box, "", {0, 265}, {110, 110});
  image->get_component<Image>()->set_enabled(false);
  label(scene, "TXT_name", info_box, "", {0, 180}, {320, 44}, 26, kAccent);
  Object* rarity_bg =
      picture(scene, "prise_rarity_bg", info_box, "images/Tile", {0, 135}, {300, 40});
  rarity_bg->get_component<Image>()->color = Color{0, 0, 0, 0};
  label(scene, "TXT_prise_rarity", rarity_bg, "", {0, 0}, {280, 42}, 26, Color{20, 24, 40, 255});
  label(scene, "TXT_description", info_box, "Press a part to see it here", {0, 55}, {316, 110}, 22,
        kDimText);
  detail_line(scene, info_box, "TXT_defence", "Defence", -35);
  detail_line(scene, info_box, "TXT_active_defence", "Active defence", -77);
  detail_line(scene, info_box, "TXT_shots", "Shots", -119);
  detail_line(scene, info_box, "TXT_strength", "Strength", -161);
  detail_line(scene, info_box, "TXT_speed", "Speed", -203);
  detail_line(scene, info_box, "TXT_part_power", "Power", -245);
  detail_line(scene, info_box, "TXT_part_defence", "Total defence", -287);

  Object* slots_builder = element(scene, "slots_builder", canvas, kPanelCentre, kPanelSize);
  slots_builder->add_component<Image>("images/Panel")->raycast_target = false;
  const int palette = static_cast<int>(builder_palette_codes().size());
  const int palette_rows = (palette + kPaletteColumns - 1) / kPaletteColumns;
  for (int k = 0; k < palette; ++k)
    drop_slot(scene, builder_slot_name(k), std::string(kTagBuilder), slots_builder,
              cell_centre(k / kPaletteColumns, k % kPaletteColumns, palette_rows, kPaletteColumns,
                          kPaletteCell),
              {kPaletteCell - 6, kPaletteCell - 6}, "images/Slot_storage", w);

  // The level builder's panel, in the place of storage.
  Object* options =
      picture(scene, "Builder_options", canvas, "images/Panel", kOptionsCentre, kPanelSize, true);
  Object* prev = button(scene, "BTN_prev_level", options, "", "images/Button", {-195, 210},
                        {110, 100}, 40, "");
  picture(scene, "Icon", prev, "images/Icon_prev", {0, 0}, {60, 60});
  Object* chooser = element(scene, "Dropdown_Level", options, {0, 210}, {250, 100});
  chooser->add_component<Image>()->color = Color{60, 66, 100, 255};
  label(scene, "Caption", chooser, "", {-20, 0}, {180, 90}, 44);
  label(scene, "Arrow", chooser, "v", {95, 0}, {50, 90}, 40, kAccent);
  chooser->add_component<engine::Dropdown>();
  Object* next =
      button(scene, "BTN_next_level", options, "", "images/Button", {195, 210}, {110, 100}, 40, "");
  picture(scene, "Icon", next, "images/Icon_next", {0, 0}, {60, 60});
  const char* shifts[] = {"Up", "Down", "Left", "Right"};
  Object* shift_buttons[4];
  for (int i = 0; i < 4; ++i)
    shift_buttons[i] =
        button(scene, std::string("BTN_move_") + shifts[i], options, shifts[i], "images/Button",
               {-189.0f + 126.0f * static_cast<float>(i), 90}, {120, 92}, 32);
  Object* save_level = button(scene, "BTN_save_level", options, "Save level", "images/Button_play",
                              {-128, -30}, {244, 100}, 36);
  Object* all_passed = button(scene, "BTN_all_levels_passed", options, "Open all", "images/Button",
                              {128, -30}, {244, 100}, 36);
  Object* close_builder = button(scene, "BTN_close_builder", options, "Close builder",
                                 "images/Button", {0, -145}, {500, 92}, 36);
  label(scene, "TXT_builder_message", options, "", {0, -235}, {490, 90}, 27, kTextColor);

  // The error line.
  Object* error_box = element(scene, "Error_box", canvas, {0, 28}, {1040, 80});
  label(scene, "TXT_Error", error_box, "", {0, 0}, {1020, 80}, 38, kErrorColor);

  // Bottom bar: back without saving, rotate, the delete area, save.
  Object* back =
      button(scene, "BTN_levels", canvas, "Levels", "images/Button", {-400, -840}, {250, 130}, 42);
  Object* rotate =
      button(scene, "BTN_rotate", canvas, "Rotate", "images/Button", {-135, -840}, {250, 130}, 42);
  Object* bin = drop_slot(scene, "Delete_area", std::string(kTagStorageDelete), canvas, {130, -840},
                          {250, 130}, "images/Button_danger", w);
  label(scene, "Text", bin, "Delete", {0, 0}, {230, 120}, 42);
  Object* save =
      button(scene, "BTN_save", canvas, "Save", "images/Button_play", {400, -840}, {250, 130}, 46);

  // The builder's controls: shown in a development run only.
  Object* builder_control = element(scene, "Builder_control", canvas, {0, 0}, {1080, 1920});
  Object* open_builder = button(scene, "BTN_builder", builder_control, "Builder", "images/Button",
                                {420, 880}, {220, 96}, 40);
  Object* details_tab = button(scene, "BTN_details", builder_control, "Details", "images/Button",
                               {275, 760}, {190, 76}, 32);
  Object* palette_tab = button(scene, "BTN_palette", builder_control, "Palette", "images/Button",
                               {465, 760}, {190, 76}, 32);

  // Parts lie above every slot and panel; a drop on a part reaches its group, which sends
  // the dragged part back. The palette's parts cover its slots: a drop on them is a drop on
  // the palette.
  for (Object* group : {parts_player, parts_storage, parts_enemy, parts_builder}) {
    group->set_sibling_index(canvas->child_count() - 1);
    if (group != parts_builder) group->add_component<return_part_to_slot>()->SE = se;
  }
  parts_builder->set_tag(std::string(kTagBuilder));
  auto* palette_drop = parts_builder->add_component<ItemSlot>();
  palette_drop->SE = se;
  palette_drop->parts_player = parts_player;
  palette_drop->parts_storage = parts_storage;
  palette_drop->parts_enemy = parts_enemy;
  Object* parts_temp = full_screen_group(scene, "parts_temp", canvas);
  parts_temp->set_active(false);

  // Templates and palette sources: out of view and out of reach.
  Object* templates = element(scene, "Templates", canvas, {0, 0}, {1080, 1920});
  Object* tmpl = part_template(scene, templates, canvas, se);
  Object* parts = element(scene, "parts", canvas, {0, 0}, {1080, 1920});
  Object* all_parts = element(scene, "all_parts", canvas, {0, 0}, {1080, 1920});
  for (const std::string& code : builder_palette_codes()) {
    Object* source = scene.instantiate(*tmpl, all_parts);
    source->set_name(code);
    Main_ShipEditr_Script::dress_part(*source, code);
  }
  templates->set_active(false);
  parts->set_active(false);
  all_parts->set_active(false);

  // What shows at the start: the player's side, the details panel.
  for (Object* o : {slots_enemy, parts_enemy, slots_builder, parts_builder, options})
    o->set_active(false);

  // The only field set here: see its declaration.
  se->part_image = image->get_component<Image>();

  on_click(undo, se, &Main_ShipEditr_Script::undo);
  on_click(redo, se, &Main_ShipEditr_Script::redo);
  on_click(back, se, &Main_ShipEditr_Script::GoToLevelSelect);
  on_click(rotate, se, &Main_ShipEditr_Script::rotate_part);
  on_click(save, se, &Main_ShipEditr_Script::SaveShip);
  on_click(open_builder, se, &Main_ShipEditr_Script::show_Builder_options);
  on_click(details_tab, se, &Main_ShipEditr_Script::show_info_box);
  on_click(palette_tab, se, &Main_ShipEditr_Script::show_buider_slots);
  on_click(prev, se, &Main_ShipEditr_Script::PrevLevel);
  on_click(next, se, &Main_ShipEditr_Script::NextLevel);
  on_click(shift_buttons[0], se, &Main_ShipEditr_Script::move_enemy_up);
  on_click(shift_buttons[1], se, &Main_ShipEditr_Script::move_enemy_down);
  on_click(shift_buttons[2], se, &Main_ShipEditr_Script::move_enemy_left);
  on_click(shift_buttons[3], se, &Main_ShipEditr_Script::move_enemy_right);
  on_click(save_level, se, &Main_ShipEditr_Script::saveLevel);
  on_click(all_passed, se, &Main_ShipEditr_Script::user_passed_all_levels);
  on_click(close_builder, se, &Main_ShipEditr_Script::hide_Builder_options);
}

}  // namespace game
