/*
 * Builds one fight twice, as engine objects and as plain Box2D bodies, so that the two physics
 * frames can be compared. Both constructors take positions, velocities and ranges from the same
 * header functions, so a change there reaches both. On the engine side small components do the
 * per-frame moves while the runtime runs; on the Box2D side frame() makes the same moves by hand
 * and then steps the world. Sensor contacts on each side end up in that fight's own `hits`.
 */
#include "fight_physics_scene.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace bench_fight {
namespace {

using engine::Object;
using engine::Vec2;

class CountHits : public engine::ComponentOf<CountHits> {
 public:
  void on_trigger_enter(engine::Collider&) override { ++*hits; }
  // Must be set before the first physics step, since each report writes through it.
  long* hits = nullptr;
};

class Sway : public engine::ComponentOf<Sway> {
 public:
  void update() override {
    angle += engine::Time::delta();
    object()->set_position(enemy_position(angle));
  }
  float angle = 0;
};

// Flies a shot in a loop: only the position is put back, so the body keeps its velocity and sets
// off again at once.
class Relaunch : public engine::ComponentOf<Relaunch> {
 public:
  void update() override {
    timer += engine::Time::delta();
    if (timer > range) {
      timer = 0;
      object()->set_position(gun);
    }
  }
  Vec2 gun;
  // Replaced for each shot by its own range, 1.2 to 1.6 seconds.
  float range = 1.6f;
  float timer = 0;
};

void build_ship(engine::Scene& s, const std::string& name, bool player, long* hits) {
  Object* root = s.create_object(name);
  if (player) {
    root->set_position(kPlayerStart);
    auto* rb = root->add_component<engine::Rigidbody>();
    rb->gravity_scale = 0;
    rb->freeze_rotation = true;
    rb->set_velocity(kPlayerVelocity);
  } else {
    root->set_position(enemy_position(0));
    root->add_component<Sway>();
    root->set_rotation(kEnemyRotation);
  }
  for (int i = 0; i < kPartsPerShip; ++i) {
    Object* part = s.create_object(name + "_part_" + std::to_string(i), root);
    part->set_local_position(part_offset(i));
    part->add_component<engine::BoxCollider>(Vec2{kPartSize, kPartSize})->set_trigger(true);
    part->add_component<CountHits>()->hits = hits;
  }
}

// Box2D is given metres here, so lengths and velocities are divided by the engine's own scale.
constexpr float kPpm = engine::PhysicsWorld::kPixelsPerMeter;
b2Vec2 to_m(Vec2 px) {
  return {px.x / kPpm, px.y / kPpm};
}

}  // namespace

EngineFight::EngineFight() {
  engine::Scene& s = runtime.current_scene();
  build_ship(s, "Player", true, &hits);
  build_ship(s, "Enemy", false, &hits);
  Object* fires = s.create_object("Fires_group");
  for (int i = 0; i < kShots; ++i) {
    // Shots start spread along their flight: shot 61 has its gun at y 450 and starts two steps of
    // 60 further on, at y 330.
    const Shot d = shot(i);
    Object* o = s.create_object(d.player ? "PlayerFire_3" : "EnemyFire_3", fires);
    o->set_position(d.position);
    auto* rb = o->add_component<engine::Rigidbody>();
    rb->gravity_scale = 0;
    rb->set_velocity(d.velocity);
    o->add_component<engine::CircleCollider>(kShotRadius)->set_trigger(true);
    auto* rl = o->add_component<Relaunch>();
    rl->gun = d.gun;
    rl->range = d.range;
    o->add_component<CountHits>()->hits = &hits;
  }
}

struct BareFight::Listener : b2ContactListener {
  void BeginContact(b2Contact* c) override {
    if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) ++*hits;
  }
  long* hits = nullptr;
};

BareFight::BareFight()
    : world(std::make_unique<b2World>(b2Vec2{0, 0})), listener(std::make_unique<Listener>()) {
  listener->hits = &hits;
  world->SetContactListener(listener.get());
  world->SetAllowSleeping(false);
  b2FixtureDef fixture;
  fixture.density = 1;
  fixture.friction = 0.4f;
  // Sensors report contacts but push nothing, so shots fly on through the parts.
  fixture.isSensor = true;
  b2PolygonShape box;

  b2BodyDef player;
  player.type = b2_dynamicBody;
  player.position = to_m(kPlayerStart);
  player.linearVelocity = to_m(kPlayerVelocity);
  player.gravityScale = 0;
  player.fixedRotation = true;
  b2Body* ship = world->CreateBody(&player);
  for (int i = 0; i < kPartsPerShip; ++i) {
    // SetAsBox takes half sizes, hence the division by two; the offset places the box within the
    // one shared body.
    box.SetAsBox(kPartSize / 2 / kPpm, kPartSize / 2 / kPpm, to_m(part_offset(i)), 0);
    fixture.shape = &box;
    ship->CreateFixture(&fixture);
  }
  // The enemy's parts have no body of their own in the game: each is a fixed body placed
  // every frame.
  for (int i = 0; i < kPartsPerShip; ++i) {
    b2BodyDef part;
    // The offset is subtracted because the ship is turned by 180 degrees: part 0, at (-450, 0) on
    // the ship, lands at (450, 600).
    part.position = to_m(enemy_position(0) - part_offset(i));
    part.angle = kEnemyRotation * engine::kDegToRad;
    b2Body* b = world->CreateBody(&part);
    box.SetAsBox(kPartSize / 2 / kPpm, kPartSize / 2 / kPpm);
    fixture.shape = &box;
    b->CreateFixture(&fixture);
    enemy_parts.push_back(b);
  }
  b2CircleShape circle;
  circle.m_radius = kShotRadius / kPpm;
  for (int i = 0; i < kShots; ++i) {
    const Shot d = shot(i);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = to_m(d.position);
    def.linearVelocity = to_m(d.velocity);
    def.gravityScale = 0;
    b2Body* b = world->CreateBody(&def);
    fixture.shape = &circle;
    b->CreateFixture(&fixture);
    shots.push_back(b);
    shot_timers.push_back(0);
  }
}

// Defined here, where Listener is a complete type, because unique_ptr needs that to delete it.
BareFight::~BareFight() = default;

// Moves come before the step, so that contacts are found at this frame's places. SetTransform
// leaves a shot's velocity alone.
void BareFight::frame() {
  sway += kFrame;
  const Vec2 enemy = enemy_position(sway);
  for (int i = 0; i < kPartsPerShip; ++i)
    enemy_parts[static_cast<size_t>(i)]->SetTransform(to_m(enemy - part_offset(i)),
                                                      kEnemyRotation * engine::kDegToRad);
  for (int i = 0; i < kShots; ++i) {
    const auto k = static_cast<size_t>(i);
    shot_timers[k] += kFrame;
    if (shot_timers[k] > shot(i).range) {
      shot_timers[k] = 0;
      shots[k]->SetTransform(to_m(shot(i).gun), 0);
    }
  }
  world->Step(kFrame, 8, 3);
}

}  // namespace bench_fight
