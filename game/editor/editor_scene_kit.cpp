/*
 * Turns the small definition structs into scene objects and wires them to the controller held in
 * Build. A slot grid goes through add_slots, which names and places each slot by way of drop_slot,
 * which in turn calls wire_drops. The group pointers are read from Build at that moment, so a
 * group set in Build afterwards does not reach slots already made.
 */
#include "game/editor/editor_scene_kit.h"

#include "game/editor/item_slot.h"
#include "game/editor/main_shipeditr_script.h"
#include "game/rules/object_names.h"

namespace game::editor_scene {

using engine::Object;
using engine::Vec2;
using namespace scene_kit;

namespace {

// A cell's centre in a grid of `rows` x `cols` centred on the group's origin; row 0 on top.
Vec2 cell_centre(int y, int x, int rows, int cols, float cell) {
  // With 3 rows, 5 columns and a cell of 100, slot (0, 0) lands at x = (0 - 2) * 100 = -200 and y
  // = (1 - 0) * 100 = 100.
  return {(static_cast<float>(x) - static_cast<float>(cols - 1) / 2) * cell,
          (static_cast<float>(rows - 1) / 2 - static_cast<float>(y)) * cell};
}

}  // namespace

// Slot 7 with 5 columns is row 7 / 5 = 1, column 7 % 5 = 2.
std::string grid_name(int k, int cols) {
  return grid_slot_name(k / cols, k % cols);
}

// The column count goes unused; it is there so that the signature fits SlotGridDef::name.
std::string storage_name(int k, int) {
  return storage_slot_name(k);
}

std::string builder_name(int k, int) {
  return builder_slot_name(k);
}

Object* full_screen_group(Build& b, const std::string& name) {
  return element(b.scene, name, b.canvas, {0, 0}, kFullScreen);
}

void make_label(Build& b, Object* parent, const LabelDef& d) {
  label(b.scene, d.name, parent, d.text, d.position, d.size, d.font_size, d.color, d.align);
}

Object* make_button(Build& b, Object* parent, const ButtonDef& d) {
  Object* o = button(b.scene, d.name, parent, d.caption, d.look, d.position, d.size, d.font_size);
  if (d.icon) picture(b.scene, "Icon", o, d.icon, {0, 0}, {60, 60});
  on_click(o, b.se, d.operation);
  return o;
}

void make_buttons(Build& b, Object* parent, std::initializer_list<ButtonDef> defs) {
  for (const ButtonDef& d : defs)
    make_button(b, parent, d);
}

void wire_drops(Object& o, const Build& b) {
  auto* item = o.add_component<ItemSlot>();
  item->SE = b.se;
  item->parts_player = b.parts_player;
  item->parts_storage = b.parts_storage;
  item->parts_enemy = b.parts_enemy;
}

Object* drop_slot(Build& b, const std::string& name, std::string_view tag, Object* parent,
                  Vec2 position, Vec2 size, const std::string& look) {
  Object* o = picture(b.scene, name, parent, look, position, size, true);
  o->set_tag(std::string(tag));
  wire_drops(*o, b);
  return o;
}

void add_slots(Build& b, Object* group, const SlotGridDef& d) {
  // Rounds up so that a part-filled last row counts: 10 slots in 4 columns give (10 + 3) / 4 = 3
  // rows. The column count must not be zero.
  const int rows = (d.count + d.cols - 1) / d.cols;
  const Vec2 size{d.cell - d.gap, d.cell - d.gap};
  for (int k = 0; k < d.count; ++k)
    drop_slot(b, d.name(k, d.cols), d.tag, group,
              cell_centre(k / d.cols, k % d.cols, rows, d.cols, d.cell), size, d.look);
}

}  // namespace game::editor_scene
