#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/math.h"
#include "game/editor/drag_drop.h"
#include "game/editor/main_shipeditr_script.h"
#include "tests/game/frontend/frontend_test_support.h"

namespace game::editor_testing {

using engine::Object;
using engine::Vec2;

// The real "ShipEditor" scene, driven through the pointer as a player drives it: a finger
// (or the mouse) goes down on a part, moves in steps over several frames and comes up.
class EditorTest : public frontend_testing::FrontendTest {
 protected:
  void TearDown() override {
    engine::Application::set_dev_run(false);
    FrontendTest::TearDown();
  }

  // Opens the editor and lets its delayed start steps run.
  void open_editor(bool dev = false) {
    engine::Application::set_dev_run(dev);
    open("ShipEditor");
    frames(15);
  }
  Main_ShipEditr_Script& se() {
    return *scene().find("ShipEditor")->get_component<Main_ShipEditr_Script>();
  }

  Vec2 screen_of(Object* o) { return scene().camera().world_to_screen(o->position()); }
  Object* slot(const std::string& group, const std::string& name) {
    Object* g = find(group);
    Object* s = g ? g->find_child(name) : nullptr;
    EXPECT_NE(s, nullptr) << group << "/" << name;
    return s;
  }
  Object* player_slot(int y, int x) { return slot("slots_player", "Slot_" + pos(y, x)); }
  Object* enemy_slot(int y, int x) { return slot("slots_enemy", "Slot_" + pos(y, x)); }
  Object* storage_slot(int i) { return slot("slots_storage", "Storage_" + std::to_string(i)); }
  Object* builder_slot(int k) { return slot("slots_builder", "builder_" + std::to_string(k)); }
  static std::string pos(int y, int x) { return std::to_string(y) + "-" + std::to_string(x); }

  // The live part objects of a group by name, in the group's order.
  std::vector<std::string> names(const std::string& group) {
    std::vector<std::string> list;
    for (Object* o : Main_ShipEditr_Script::live_parts(find(group)))
      list.push_back(o->name());
    return list;
  }
  Object* part(const std::string& group, const std::string& name) {
    for (Object* o : Main_ShipEditr_Script::live_parts(find(group)))
      if (o->name() == name) return o;
    ADD_FAILURE() << "no part " << name << " in " << group;
    return nullptr;
  }
  // The live part lying on a grid cell or storage slot, by its position field.
  Object* part_at(const std::string& group, const std::string& position) {
    for (Object* o : Main_ShipEditr_Script::live_parts(find(group))) {
      const std::string& n = o->name();
      if (n.substr(n.rfind('_') + 1) == position) return o;
    }
    return nullptr;
  }

  enum class Pointer { Finger, Mouse };
  void down(Vec2 at, Pointer p) {
    if (p == Pointer::Finger) {
      engine::Input::touch_down(3, at);
    } else {
      engine::Input::mouse_down(at);
    }
  }
  void move(Vec2 at, Pointer p) {
    if (p == Pointer::Finger) {
      engine::Input::touch_move(3, at);
    } else {
      engine::Input::mouse_move(at);
    }
  }
  void up(Vec2 at, Pointer p) {
    if (p == Pointer::Finger) {
      engine::Input::touch_up(3, at);
    } else {
      engine::Input::mouse_up(at);
    }
  }
  // Presses the object `grab` off its centre, moves the pointer in steps to `to` and holds
  // there (the drag is not over yet).
  void drag_to(Object* o, Vec2 to, Pointer p = Pointer::Finger, Vec2 grab = {12, -9},
               int steps = 6) {
    const Vec2 from = screen_of(o) + grab;
    const Vec2 end = to;
    down(from, p);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
      move(engine::lerp(from, end, static_cast<float>(i) / static_cast<float>(steps)), p);
      frames(1);
    }
  }
  // A whole drag and drop, then time for any glide back to end.
  void drag_drop(Object* o, Vec2 to, Pointer p = Pointer::Finger) {
    ASSERT_NE(o, nullptr);
    const Vec2 grab{12, -9};
    drag_to(o, to, p, grab);
    up(to, p);
    frames(20);
  }
  void drag_drop(Object* o, Object* onto, Pointer p = Pointer::Finger) {
    ASSERT_NE(onto, nullptr);
    drag_drop(o, screen_of(onto), p);
  }
  // A tap on an object through the pointer.
  void tap(Object* o) {
    ASSERT_NE(o, nullptr);
    click_at(o);
  }
  void tap(const std::string& name) { tap(find(name)); }

  // Whether the part lies where its slot is (after any glide).
  static bool on(Object* part, Object* slot) {
    return part && slot && (part->position() - slot->position()).length() < 0.01f;
  }

  std::string error_line() { return text("TXT_Error"); }
};

}  // namespace game::editor_testing
