// A fight's physics load: two ships of 50 parts each and 300 shots in flight, one frame per
// iteration at 60 frames a second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

using engine::Object;
using engine::Vec2;

int g_hits = 0;

class CountHits : public engine::ComponentOf<CountHits> {
 public:
  void on_trigger_enter(engine::Collider&) override { ++g_hits; }
};

// Sways its ship as the enemy does: placed directly every frame.
class Sway : public engine::ComponentOf<Sway> {
 public:
  void update() override {
    angle += engine::Time::delta();
    object()->set_position({486 * std::sin(angle), 600});
  }
  float angle = 0;
};

// Puts a shot back at its gun once it has flown its range, as the guns relaunch theirs.
class Relaunch : public engine::ComponentOf<Relaunch> {
 public:
  void update() override {
    timer += engine::Time::delta();
    if (timer > range) {
      timer = 0;
      object()->set_position(start);
    }
  }
  Vec2 start;
  float range = 1.6f;
  float timer = 0;
};

void build_ship(engine::Scene& s, const std::string& name, Vec2 at, bool body) {
  Object* root = s.create_object(name);
  root->set_position(at);
  if (body) {
    auto* rb = root->add_component<engine::Rigidbody>();
    rb->gravity_scale = 0;
    rb->freeze_rotation = true;
    rb->set_velocity({40, 0});
  } else {
    root->add_component<Sway>();
    root->set_rotation(180);
  }
  for (int i = 0; i < 50; ++i) {
    Object* part = s.create_object(name + "_part_" + std::to_string(i), root);
    part->set_local_position(
        {static_cast<float>(i % 10 - 5) * 90, static_cast<float>(i / 10) * 90});
    part->add_component<engine::BoxCollider>(Vec2{80, 80})->is_trigger = true;
    part->add_component<CountHits>();
  }
}

void BM_FightPhysicsFrame(benchmark::State& state) {
  engine::Runtime rt;
  engine::Scene& s = rt.current_scene();
  build_ship(s, "Player", {0, -600}, true);
  build_ship(s, "Enemy", {0, 600}, false);
  Object* fires = s.create_object("Fires_group");
  for (int i = 0; i < 300; ++i) {
    bool player = i % 2 == 0;
    Object* shot = s.create_object(player ? "PlayerFire_3" : "EnemyFire_3", fires);
    Vec2 start{static_cast<float>(i % 30 - 15) * 30, player ? -450.0f : 450.0f};
    shot->set_position(start + Vec2{0, static_cast<float>(i / 30) * 60 * (player ? 1 : -1)});
    auto* rb = shot->add_component<engine::Rigidbody>();
    rb->gravity_scale = 0;
    rb->set_velocity({0, (player ? 1.0f : -1.0f) * (800.0f + static_cast<float>(i % 7) * 300)});
    shot->add_component<engine::CircleCollider>(10)->is_trigger = true;
    auto* rl = shot->add_component<Relaunch>();
    rl->start = start;
    rl->range = 1.2f + static_cast<float>(i % 5) * 0.1f;
    shot->add_component<CountHits>();
  }
  rt.run_frames(10, 1.0f / 60);  // bodies made, everything started
  g_hits = 0;
  for (auto _ : state)
    rt.run_frame(1.0f / 60);
  state.counters["hits_per_frame"] =
      benchmark::Counter(static_cast<double>(g_hits) / static_cast<double>(state.iterations()));
  state.counters["steps"] = static_cast<double>(s.physics().step_count());
}
BENCHMARK(BM_FightPhysicsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
