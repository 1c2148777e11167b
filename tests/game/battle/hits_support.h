#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "play_scene_support.h"

namespace game::battle_testing {

// The "Play" scene with contacts delivered by hand, one at a time inside a frame, as the
// physics reports them: to every component of the object whose trigger was entered.
class HitsSceneTest : public PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    runtime_->add_input_handler([this](engine::Scene&) {
      auto actions = std::move(in_frame_);
      in_frame_.clear();
      for (auto& a : actions)
        a();
    });
  }

  // Runs one frame in which the action runs; what it destroys goes at the end of that frame.
  void in_frame(std::function<void()> action) {
    in_frame_.push_back(std::move(action));
    frames(1);
  }

  static void contact(engine::Object* carrier, engine::Object* other) {
    ASSERT_NE(carrier, nullptr);
    ASSERT_NE(other, nullptr);
    auto* collider = other->get_component<engine::Collider>();
    ASSERT_NE(collider, nullptr) << other->name();
    for (const auto& c : carrier->components())
      c->on_trigger_enter(*collider);
  }
  // Contacts of one physics step, in order.
  void contacts(std::vector<std::pair<engine::Object*, engine::Object*>> pairs) {
    in_frame([pairs] {
      for (auto [carrier, other] : pairs)
        contact(carrier, other);
    });
  }

  // A beam as it shows: visible and armed.
  static void arm(engine::Object* shot) {
    ASSERT_NE(shot, nullptr);
    if (auto* image = shot->get_component<engine::Image>()) image->set_enabled(true);
    shot->get_component<engine::Collider>()->set_enabled(true);
  }
  static bool armed(engine::Object* shot) {
    return shot->get_component<engine::Collider>()->enabled();
  }

  int explosions() {
    engine::Object* efects = gf().Efects.get();
    int n = 0;
    for (engine::Object* e : efects->children())
      if (e->name() == "Explosion_Purple" && !e->destroy_requested()) ++n;
    return n;
  }
  // A prize or the asteroid that has left the fight: destroyed, or back in its pool, hidden.
  bool left_the_fight(const engine::Ref<engine::Object>& o) {
    if (!o || o->destroy_requested()) return true;
    return !o->active_self() && o->parent() != gf().Prizes_group.get() &&
           o->parent() != gf().Astroids_group.get();
  }
  std::vector<engine::Object*> prizes() {
    std::vector<engine::Object*> out;
    for (engine::Object* p : gf().Prizes_group->children())
      if (!p->destroy_requested()) out.push_back(p);
    return out;
  }
  static bool image_shown(engine::Object* o) {
    auto* image = o ? o->get_component<engine::Image>() : nullptr;
    return image && image->enabled();
  }
  static bool bar_shown(engine::Object* part) {
    engine::Object* bar = part->find_child("HealthBar_Red");
    return bar && image_shown(bar) && image_shown(bar->find_child("HealthBar"));
  }
  static float bar_fill(engine::Object* part) {
    return part->find_child("HealthBar_Red")->find_child("HealthBar")->local_scale().x;
  }

 private:
  std::vector<std::function<void()>> in_frame_;
};

}  // namespace game::battle_testing
