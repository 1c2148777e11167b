/*
 * Passes game-side changes of a body's motion on to whatever currently moves it, Box2D or the
 * physics step itself, and keeps the pixel and degree values for reading back. Attaching and
 * detaching register the component with its scene's physics world.
 */
#include "engine/physics/rigidbody.h"

#include <box2d/box2d.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"

namespace engine {

// The link, pending force and applied values keep their defaults, so a copy starts without a Box2D
// body.
Rigidbody::Rigidbody(const Rigidbody& o)
    : ComponentOf<Rigidbody>(o),
      body_type(o.body_type),
      mass(o.mass),
      gravity_scale(o.gravity_scale),
      linear_damping(o.linear_damping),
      angular_damping(o.angular_damping),
      freeze_rotation(o.freeze_rotation),
      loose_triggers(o.loose_triggers),
      velocity_(o.velocity_),
      angular_velocity_(o.angular_velocity_) {}

Rigidbody::~Rigidbody() = default;

void Rigidbody::set_velocity(Vec2 v) {
  velocity_ = v;
  // A nonzero SetLinearVelocity would wake the Box2D body, which stays asleep while free; 960 px/s
  // is stored as 9.6 m/s.
  if (link_.body && free_) {
    free_velocity_m_ = {v.x / PhysicsWorld::kPixelsPerMeter, v.y / PhysicsWorld::kPixelsPerMeter};
  } else if (link_.body) {
    link_.body->SetLinearVelocity(
        {v.x / PhysicsWorld::kPixelsPerMeter, v.y / PhysicsWorld::kPixelsPerMeter});
  } else {
    velocity_dirty_ = true;
  }
}

void Rigidbody::set_angular_velocity(float deg_per_s) {
  angular_velocity_ = deg_per_s;
  if (link_.body && free_)
    free_angular_velocity_ = deg_per_s * kDegToRad;
  else if (link_.body)
    link_.body->SetAngularVelocity(deg_per_s * kDegToRad);
}

// Calls before the step add up.
void Rigidbody::add_force_for_one_step(Vec2 force) {
  pending_force_ += force;
}

void Rigidbody::add_impulse(Vec2 impulse) {
  // The negated test also rejects a NaN mass.
  if (body_type != BodyType::Dynamic || !(mass > 0)) return;
  set_velocity(velocity_ + impulse / mass);
}

void Rigidbody::on_attached() {
  object()->scene().physics().add(*this);
}

void Rigidbody::on_enabled_changed() {
  if (object()->scene().has_physics()) object()->scene().physics().bodies_changed();
}

void Rigidbody::on_detached() {
  if (object()->scene().has_physics()) object()->scene().physics().remove(*this);
}

}  // namespace engine
