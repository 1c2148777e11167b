#pragma once

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "hits_support.h"

namespace game::battle_testing {

// The "Play" scene brought to its end: wins, losses, panels and their buttons.
class OutcomeTest : public HitsSceneTest {
 protected:
  void SetUp() override {
    HitsSceneTest::SetUp();
    // No asteroid unless a test brings one: one that strikes a base would end the fight a
    // test is about (a lost fight won, a win lost of its stars).
    GlobalVariables::astroid_shown_percentage = 0;
  }
  // The ship's part objects (every child but the health bar) that stay past this frame.
  static std::vector<engine::Object*> parts_of(engine::Object* ship) {
    std::vector<engine::Object*> parts;
    for (engine::Object* c : ship->children())
      if (c->name() != "HealthBar_Red" && !c->destroy_requested()) parts.push_back(c);
    return parts;
  }
  // Takes `n` parts off the ship, quietly, by the end of this frame.
  void remove_parts(engine::Object* ship, size_t n) {
    auto parts = parts_of(ship);
    for (size_t i = 0; i < n && i < parts.size(); ++i)
      scene().destroy(parts[i]);
    frames(1);
  }
  // The enemy base destroyed by a shot: the win's first call.
  void enemy_base_destroyed() {
    in_frame([this] { gf().NextLevel(); });
  }
  void player_base_destroyed() {
    in_frame([this] { gf().PlayerLost(); });
  }
  // A press of a button as the player makes it: only one that is shown and interactable.
  void press(const std::string& name) {
    engine::Object* o = find(name);
    ASSERT_NE(o, nullptr) << name;
    ASSERT_TRUE(o->active_in_hierarchy()) << name << " is not shown";
    engine::Ref<engine::Button> b(o->get_component<engine::Button>());
    in_frame([b] {
      if (b && b->is_interactable()) b->click();
    });
  }
  static bool shown(const engine::Ref<engine::Object>& o) { return o && o->active_in_hierarchy(); }
  bool shown(const std::string& name) {
    engine::Object* o = find(name);
    return o && o->active_in_hierarchy();
  }
  std::string text_of(const std::string& name) {
    engine::Object* o = find(name);
    auto* t = o ? o->get_component_in_children<engine::Text>() : nullptr;
    return t ? t->text : "<no text>";
  }
  bool interactable(const std::string& name) {
    engine::Object* o = find(name);
    return o && o->get_component<engine::Button>()->is_interactable();
  }
  std::vector<bool> stars_lit() {
    return {gf().star_1->is_on(), gf().star_2->is_on(), gf().star_3->is_on()};
  }
  static bool collider_on(engine::Object* ship) {
    return ship->get_component<engine::Collider>()->enabled();
  }
  engine::Rigidbody& player_body() { return *player_ship()->get_component<engine::Rigidbody>(); }
  int log_count(const std::string& line) {
    int n = 0;
    for (const auto& l : engine::Log::lines())
      if (l.text == line) ++n;
    return n;
  }
  // A stand-in for something still in flight under a group (a prize, the asteroid).
  engine::Object* put_under(const engine::Ref<engine::Object>& group, const char* name) {
    return scene().create_object(name, group.get());
  }
};

// A player ship of ten blocks around its base: a base row of five, four beside the base and
// one above it.
inline ShipGrid ten_part_ship() {
  std::vector<Cell> cells{{3, 2, "o0^"}, {2, 2, "D0^"}};
  for (int x = 0; x < 5; ++x)
    cells.push_back({4, x, "D0^"});
  for (int x : {0, 1, 3, 4})
    cells.push_back({3, x, "D0^"});
  return player_grid(cells);
}

}  // namespace game::battle_testing
