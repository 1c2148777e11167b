/*
 * Builds the objects the physics tests let collide and records what they report. make_part gives
 * an object a box but no body, make_shot a body and a circle; both add Hits, whose handler appends
 * to one log shared by all objects. That log lasts until the program ends, so a test clears it
 * before it counts on its contents.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace physics_test {

// Writes down every trigger report its object receives as "<own name> <- <other name>".
class Hits : public engine::ComponentOf<Hits> {
 public:
  void on_trigger_enter(engine::Collider& other) override {
    log().push_back(object()->name() + " <- " + other.object()->name());
  }
  static std::vector<std::string>& log() {
    static std::vector<std::string> l;
    return l;
  }
};

inline engine::Object* make_part(engine::Scene& s, const std::string& name, engine::Vec2 pos,
                                 engine::Vec2 size, bool trigger,
                                 engine::Object* parent = nullptr) {
  engine::Object* o = s.create_object(name, parent);
  // A place in the world, also under a parent: the offset from the parent follows from it.
  o->set_position(pos);
  auto* c = o->add_component<engine::BoxCollider>(size);
  c->set_trigger(trigger);
  o->add_component<Hits>();
  return o;
}

inline engine::Object* make_shot(engine::Scene& s, const std::string& name, engine::Vec2 pos,
                                 engine::Vec2 velocity, float radius = 8, bool trigger = true) {
  engine::Object* o = s.create_object(name);
  o->set_position(pos);
  auto* rb = o->add_component<engine::Rigidbody>();
  // Without gravity the shot keeps its velocity until something acts on it, so a test can work out
  // its place from the frame count.
  rb->gravity_scale = 0;
  rb->set_velocity(velocity);
  auto* c = o->add_component<engine::CircleCollider>(radius);
  c->set_trigger(trigger);
  o->add_component<Hits>();
  return o;
}

}  // namespace physics_test
