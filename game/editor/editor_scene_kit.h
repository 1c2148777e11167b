#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/rules/scene_kit.h"

// The ship editor scene's vocabulary: small definitions of its texts, buttons and slot
// grids, and the calls that make them. Only the scene's build uses it.
namespace game {

class Main_ShipEditr_Script;

namespace editor_scene {

inline constexpr engine::Vec2 kFullScreen{1080, 1920};
inline constexpr engine::TextAlignment kLeft = engine::TextAlignment::MiddleLeft;
inline constexpr engine::TextAlignment kRight = engine::TextAlignment::MiddleRight;
inline constexpr engine::TextAlignment kCentre = engine::TextAlignment::MiddleCenter;

using Operation = void (Main_ShipEditr_Script::*)();

// A text.
struct LabelDef {
  const char* name;
  const char* text;
  engine::Vec2 position;
  engine::Vec2 size;
  int font_size;
  engine::Color color = scene_kit::kTextColor;
  engine::TextAlignment align = kCentre;
};

// A button and the controller's operation it calls.
struct ButtonDef {
  const char* name;
  const char* caption;
  const char* look;
  engine::Vec2 position;
  engine::Vec2 size;
  int font_size;
  Operation operation;
  const char* icon = nullptr;  // a picture in its middle, in place of the caption
};

// Drop slots in rows from the top left, centred on their group.
struct SlotGridDef {
  std::string_view tag;
  const char* look;
  int count;
  int cols;
  float cell;  // from one slot's centre to the next
  float gap;   // between neighbouring slots
  std::string (*name)(int k, int cols);
};
// Slot names of the k-th slot: on a grid, in storage, on the palette.
std::string grid_name(int k, int cols);
std::string storage_name(int k, int cols);
std::string builder_name(int k, int cols);

// What the build makes everything in and wires everything to. The groups of part objects
// are made before any slot, so that the slots can point at them.
struct Build {
  engine::Scene& scene;
  Main_ShipEditr_Script* se;
  engine::Object* canvas;
  engine::Object* parts_player = nullptr;
  engine::Object* parts_storage = nullptr;
  engine::Object* parts_enemy = nullptr;
  engine::Object* parts_builder = nullptr;
};

// A group as large as the screen, centred: its children's positions are screen positions.
engine::Object* full_screen_group(Build& b, const std::string& name);
void make_label(Build& b, engine::Object* parent, const LabelDef& d);
engine::Object* make_button(Build& b, engine::Object* parent, const ButtonDef& d);
void make_buttons(Build& b, engine::Object* parent, std::initializer_list<ButtonDef> defs);
// A drop target's slot component, pointing at the controller and the groups of parts.
void wire_drops(engine::Object& o, const Build& b);
engine::Object* drop_slot(Build& b, const std::string& name, std::string_view tag,
                          engine::Object* parent, engine::Vec2 position, engine::Vec2 size,
                          const std::string& look);
void add_slots(Build& b, engine::Object* group, const SlotGridDef& d);

}  // namespace editor_scene
}  // namespace game
