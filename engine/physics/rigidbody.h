#pragma once

#include <box2d/b2_math.h>

#include <cstdint>
#include <vector>
#include "engine/core/component.h"

#include "engine/core/math.h"

class b2Body;

namespace engine {

class Collider;

enum class BodyType { Dynamic, Kinematic, Static };

// A rigid body. Colliders on its object and on descendants without a body of their own belong
// to it and move with it. Setting the object's position moves the body (a teleport); after each
// step a moving body moves its object.
class Rigidbody : public ComponentOf<Rigidbody> {
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& o);
  ~Rigidbody() override;

  BodyType body_type = BodyType::Dynamic;
  float mass = 1.0f;
  float gravity_scale = 1.0f;
  float linear_damping = 0.0f;
  float angular_damping = 0.05f;
  bool freeze_rotation = false;
  // A dynamic body whose triggers stay out of Box2D's broadphase, as a kinematic body's do:
  // the trigger pass looks for what they reach itself. For many small bodies that carry only
  // a trigger and fly freely (shots), which Box2D's tree would move and pair again every step.
  // It changes how contacts are found, not which ones are reported.
  bool loose_triggers = false;

  bool is_kinematic() const { return body_type == BodyType::Kinematic; }
  void set_kinematic(bool k) { body_type = k ? BodyType::Kinematic : BodyType::Dynamic; }

  // Pixels per second.
  Vec2 velocity() const { return velocity_; }
  void set_velocity(Vec2 v);
  // Degrees per second, counter-clockwise.
  float angular_velocity() const { return angular_velocity_; }
  void set_angular_velocity(float deg_per_s);
  // A continuous force applied during the next physics step only: the velocity changes by
  // force x step / mass.
  void add_force_for_one_step(Vec2 force);
  // An instant change of momentum: the velocity changes by impulse / mass.
  void add_impulse(Vec2 impulse);

  // The Box2D body. Its pose is not kept up to date while the step moves the body itself
  // (held_pose()).
  b2Body* body() const { return link_.body; }
  // Where the step last put a body that it moves itself, in Box2D's units, while that pose is
  // held here rather than handed to Box2D (nothing there reads the pose of a body with no
  // fixture, no joint and no island); null when Box2D's own pose is the one.
  struct HeldPose {
    b2Transform xf;
    b2Vec2 center;  // the world centre of mass, as Box2D works it out from xf
    float angle = 0;
  };
  const HeldPose* held_pose() const { return pose_held_ ? &held_ : nullptr; }
  // Pose in metres and radians before the running physics step (swept trigger checks).
  Vec2 step_start_position_m() const { return pre_position_m_; }
  float step_start_angle() const { return pre_angle_; }

 protected:
  void on_attached() override;
  void on_detached() override;
  void on_enabled_changed() override;

 private:
  friend class PhysicsWorld;
  // Not copied with the component: a clone gets a body of its own.
  struct Link {
    b2Body* body = nullptr;
    // The colliders whose fixtures are on the body, so that the body's end finds them.
    std::vector<Collider*> colliders;
    // The colliders first seen below it (PhysicsWorld::prepare), which that list has room for.
    size_t colliders_seen = 0;
    Link() = default;
    Link(const Link&) {}
    Link& operator=(const Link&) { return *this; }
  };
  Link link_;
  Vec2 velocity_;
  float angular_velocity_ = 0;
  Vec2 pending_force_;
  bool velocity_dirty_ = false;
  bool mass_dirty_ = true;
  // What the body was last given, to spot changes made by game code.
  Vec2 synced_position_;
  float synced_rotation_ = 0;
  // The transform clock when the object's pose was last compared with the body's: nothing
  // moved since, nothing to compare (Object::moved_since).
  uint64_t synced_at_ = 0;
  BodyType applied_type_ = BodyType::Dynamic;
  float applied_mass_ = -1;
  float applied_gravity_ = 0;
  float applied_linear_damping_ = -1;
  float applied_angular_damping_ = -1;
  bool applied_freeze_ = false;
  Vec2 pre_position_m_;
  float pre_angle_ = 0;
  // A kinematic body moved by code is carried there by its velocity during the next step
  // (Box2D then moves its fixtures as it moves any body, instead of inserting them all
  // again): where the code put it, in metres and radians, and that the step drives it.
  bool driven_ = false;
  Vec2 drive_position_m_;
  float drive_angle_ = 0;
  // Moved by the physics step itself rather than by Box2D (PhysicsWorld::set_free): its
  // velocity in Box2D's units, and the force of the step, are kept here then.
  bool free_ = false;
  b2Vec2 free_velocity_m_;
  float free_angular_velocity_ = 0;
  b2Vec2 free_force_m_;
  bool pose_held_ = false;
  HeldPose held_;
  // Whether the objects above it leave its local pose its world pose (write-back), and when
  // that was last looked at (the transform clock).
  bool plain_frame_ = false;
  uint64_t plain_checked_at_ = 0;
  size_t index_ = 0;
  // Counts what the physics did to its Box2D body that its colliders' sync reads (the body
  // made or let go, switched on or off, its type, fixtures and mass set): while it stands,
  // what the sync made of a collider on it stands too.
  uint32_t body_changes_ = 0;
  // Counts the builds of its mass (its fixtures made or let go among them), and whether the
  // step moves it itself as it stood at the counts below (PhysicsWorld::set_free).
  uint32_t mass_changes_ = 0;
  uint32_t free_checked_body_ = ~uint32_t{0};
  uint32_t free_checked_mass_ = ~uint32_t{0};
  bool free_checked_loose_ = false;
  bool free_verdict_ = false;
  // What its free motion takes from its body and the world each step (its push, gravity's
  // pull, what damping leaves, its centre of mass), worked out as PhysicsWorld::move_free
  // works them out, and the counts (its mass and body's, the world's gravity) they stand for.
  struct FreeMotion {
    float push = 0;  // step over mass
    b2Vec2 pull;     // gravity's force
    float linear_keep = 1, angular_keep = 1;
    b2Vec2 local_center;
  };
  FreeMotion free_motion_;
  uint32_t free_motion_body_ = ~uint32_t{0};
  uint32_t free_motion_mass_ = ~uint32_t{0};
  uint32_t free_motion_gravity_ = ~uint32_t{0};
};

}  // namespace engine
