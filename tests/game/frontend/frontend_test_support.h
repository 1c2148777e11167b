#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/files.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/flow/game_scenes.h"
#include "game/frontend/global_levels.h"
#include "game/frontend/global_main.h"
#include "game/rules/global_variables.h"
#include "tests/game/fresh_game_test.h"
#include "tests/support/error_lines.h"

namespace game::frontend_testing {

inline constexpr float kFrame = 1.0f / 60;

// The real front-end scenes in a fresh runtime, a fresh game state and an empty data folder
// per test, with a quiet log the test can read.
class FrontendTest : public testing_support::FreshGameTest {
 protected:
  void SetUp() override {
    FreshGameTest::SetUp();
    // The data folder starts empty, so a first start of the game finds no save file.
    test_support::allow_error("File not found");
    new_runtime();
  }
  // A new process, as far as the scenes can tell (the game state is kept).
  void new_runtime() {
    runtime_.reset();
    runtime_ = std::make_unique<engine::Runtime>();
    register_game_scenes(*runtime_);
    engine::EventSystem::get().reset();
    engine::EventSystem::install(*runtime_);
    runtime_->add_input_handler([this](engine::Scene&) {
      auto actions = std::move(in_frame_actions_);
      in_frame_actions_.clear();
      for (auto& a : actions)
        a();
    });
  }
  void TearDown() override {
    runtime_.reset();
    FreshGameTest::TearDown();
  }

  // Loads a scene and runs its first frame (its start steps).
  void open(const std::string& name) {
    runtime_->load_scene(name);
    frames(1);
  }
  void frames(int n) { runtime_->run_frames(n, kFrame); }
  engine::Scene& scene() { return runtime_->current_scene(); }
  std::string scene_name() { return scene().name(); }

  engine::Object* find(const std::string& name) {
    engine::Object* o = scene().find(name);
    EXPECT_NE(o, nullptr) << name;
    return o;
  }
  template <class T>
  T* component(const std::string& name) {
    engine::Object* o = find(name);
    return o ? o->get_component<T>() : nullptr;
  }
  std::string text(const std::string& name) {
    auto* t = component<engine::Text>(name);
    return t ? t->text : "<no text>";
  }
  bool shown(const std::string& name) {
    engine::Object* o = find(name);
    return o && o->active_in_hierarchy();
  }
  // Runs one frame in which the action runs, as interface events do (a scene it asks for
  // is built at the end of that frame and starts in the next).
  void in_frame(std::function<void()> action) {
    in_frame_actions_.push_back(std::move(action));
    frames(1);
  }
  // A press of the button as the player makes it: nothing happens while it is not interactable.
  void press(const std::string& name) {
    auto* b = component<engine::Button>(name);
    ASSERT_NE(b, nullptr) << name;
    engine::Ref<engine::Button> ref(b);
    in_frame([ref] {
      if (ref) ref->click();
    });
  }
  // A click at the middle of the object through the pointer, reaching whatever lies on top.
  void click_at(engine::Object* o) {
    const engine::Vec2 at = scene().camera().world_to_screen(o->rect()->world_rect().center());
    engine::Input::mouse_down(at);
    engine::Input::mouse_up(at);
    frames(1);
  }

  Global_Levels& levels() { return *scene().find("GlobalLevels")->get_component<Global_Levels>(); }
  global_main& menu() { return *scene().find("GlobalMain")->get_component<global_main>(); }

  engine::Object* level_button(int n) {
    engine::Object* group = scene().find("Levels_group");
    return group ? group->find_child("BTN_level_" + std::to_string(n)) : nullptr;
  }
  bool badge(int n, const char* which) {
    engine::Object* b = level_button(n);
    engine::Object* child = b ? b->find_child(which) : nullptr;
    return child && child->get_component<engine::Image>()->enabled();
  }
  engine::Object* tile(const std::string& code) { return find("Part_" + code); }
  std::string tile_text(const std::string& code, const char* child) {
    engine::Object* t = tile(code);
    return t ? t->find_child(child)->get_component<engine::Text>()->text : "<no tile>";
  }
  bool tile_new(const std::string& code) {
    engine::Object* t = tile(code);
    return t && t->find_child("New")->get_component<engine::Image>()->enabled();
  }

  // Gives every level a made-up list of parts; levels not named get an empty list.
  static void set_level_lists(const std::vector<std::vector<std::string>>& first_levels) {
    auto& lists = GlobalVariables::enemy_levels_parts;
    lists.assign(static_cast<size_t>(GlobalVariables::level_last + 1), std::vector<std::string>{});
    for (size_t i = 0; i < first_levels.size(); ++i)
      lists[i + 1] = first_levels[i];
  }

  std::string save_path() const { return (dir_ / "save.dat").string(); }
  bool save_exists() const { return std::filesystem::exists(dir_ / "save.dat"); }

  std::unique_ptr<engine::Runtime> runtime_;
  std::vector<std::function<void()>> in_frame_actions_;
};

}  // namespace game::frontend_testing
