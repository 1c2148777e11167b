#include "engine/physics/physics_world.h"

#include <box2d/b2_distance.h>
#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/loose_shape.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

constexpr float kPpm = PhysicsWorld::kPixelsPerMeter;
// How far a kinematic body moved by code is carried by velocity in one step (Box2D's limits
// per step are 2 m and a quarter turn); farther it is put in place.
constexpr float kMaxDriveM = 1.0f;
constexpr float kMaxDriveTurn = 0.25f * b2_pi;

b2Vec2 to_m(Vec2 px) {
  return {px.x / kPpm, px.y / kPpm};
}
Vec2 to_px(b2Vec2 m) {
  return {m.x * kPpm, m.y * kPpm};
}

b2BodyType to_b2(BodyType t) {
  switch (t) {
    case BodyType::Dynamic:
      return b2_dynamicBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
  }
  return b2_dynamicBody;
}

// The rigid body of a Box2D body; none for a fixed collider's own.
const Rigidbody* rigidbody_of(b2Body* b) {
  return reinterpret_cast<const Rigidbody*>(b->GetUserData().pointer);
}

// A body's pose now as the step sees it: Box2D's own, or the one held for a body that the
// step moves itself (Rigidbody::held_pose).
const b2Transform& transform_of(b2Body* b, const Rigidbody* rb) {
  const Rigidbody::HeldPose* held = rb ? rb->held_pose() : nullptr;
  return held ? held->xf : b->GetTransform();
}

inline bool live(const Object& o) {
  return o.active_in_hierarchy() && !o.destroy_requested();
}

inline bool effective(const Collider& c) {
  if (c.destroyed() || !c.enabled()) return false;
  const Object& o = *c.object();
  return o.active_in_hierarchy() && !o.destroy_requested();
}

bool near(Vec2 a, Vec2 b, float eps) {
  return (a - b).length_squared() <= eps * eps;
}

// A trigger on a kinematic body, or on a dynamic one that asks for it, stays out of Box2D's
// broadphase (Collider::Link::loose).
bool loose_trigger(bool trigger, const Rigidbody* owner, const b2Body* body) {
  if (!trigger || !owner) return false;
  return body->GetType() == b2_kinematicBody ||
         (body->GetType() == b2_dynamicBody && owner->loose_triggers);
}

int depth(const Object& o) {
  int d = 0;
  for (const Object* p = o.parent(); p; p = p->parent())
    ++d;
  return d;
}

// An object's pose relative to `frame`, one of its ancestors or itself (null: the world), in
// one walk up: the position in the frame's units, the rotation, and the world scales of the
// object and of the frame.
struct Pose {
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
  Vec2 frame_scale{1, 1};
};
Pose pose_in(const Object& o, const Object* frame) {
  Pose pose;
  const Object* a = &o;
  if (a != frame) {
    pose.position = a->local_position();
    pose.rotation = a->local_rotation();
    pose.scale = a->local_scale();
    for (a = a->parent(); a && a != frame; a = a->parent()) {
      Vec2 p = pose.position.scaled(a->local_scale());
      if (a->local_rotation() != 0) p = p.rotated(a->local_rotation());
      pose.position = p + a->local_position();
      pose.rotation += a->local_rotation();
      pose.scale = pose.scale.scaled(a->local_scale());
    }
  }
  for (; a; a = a->parent())
    pose.frame_scale = pose.frame_scale.scaled(a->local_scale());
  pose.scale = pose.scale.scaled(pose.frame_scale);
  return pose;
}

// Whether every object above `o` leaves what it holds where it is (at the origin, not turned,
// scale 1, no interface rectangle), and `o` has no rectangle either: then `o`'s local pose is
// its world pose, bit for bit.
bool in_plain_frame(const Object& o) {
  if (o.rect()) return false;
  for (const Object* a = o.parent(); a; a = a->parent()) {
    if (a->rect() || a->local_rotation() != 0) return false;
    const Vec2 at = a->local_position();
    const Vec2 scale = a->local_scale();
    if (at.x != 0 || at.y != 0 || scale.x != 1 || scale.y != 1) return false;
  }
  return true;
}

// Whether an object or anything above it moved after a stamp (Object::moved_since), answered
// from what earlier questions about the same object told, for a walk over many bodies under
// one group (the shots') that moves nothing at or above it meanwhile. Each answer bounds the
// object's latest move: moved after a stamp, it moved after every earlier one; still since
// one, still since every later one.
class MovesAbove {
 public:
  bool moved_since(const Object& o, uint64_t stamp) {
    if (&o != of_) {
      of_ = &o;
      moved_before_ = 0;
      still_from_ = ~uint64_t{0};
    }
    if (stamp >= still_from_) return false;
    if (stamp < moved_before_) return true;
    const bool moved = o.moved_since(stamp, nullptr);
    if (moved)
      moved_before_ = std::max(moved_before_, stamp + 1);
    else
      still_from_ = std::min(still_from_, stamp);
    return moved;
  }

 private:
  const Object* of_ = nullptr;
  uint64_t moved_before_ = 0;  // it moved after every stamp below this
  uint64_t still_from_ = ~uint64_t{0};
};

// Object::moved_since(stamp, nullptr), with the objects above it asked through `above`.
inline bool moved_since(const Object& o, uint64_t stamp, MovesAbove& above) {
  const Object* parent = o.parent();
  if (!parent) return o.moved_since(stamp, nullptr);
  return o.moved_since(stamp, parent) || above.moved_since(*parent, stamp);
}

Rigidbody* find_owner(const Object& o) {
  for (const Object* a = &o; a; a = a->parent()) {
    if (auto* rb = a->get_component<Rigidbody>(); rb && rb->enabled() && rb->body()) return rb;
  }
  return nullptr;
}

// The body a collider will be on once its object is shown.
Rigidbody* find_body_to_come(const Object& o) {
  for (const Object* a = &o; a; a = a->parent()) {
    if (auto* rb = a->get_component<Rigidbody>(); rb && rb->enabled()) return rb;
  }
  return nullptr;
}

// Welds points closer than half a pixel and drops slivers, which Box2D would replace with a
// 1 m box.
static_assert(ShapePiece::kMaxPoints <= b2_maxPolygonVertices);
bool usable_polygon(ShapePiece& piece) {
  std::array<Vec2, ShapePiece::kMaxPoints> kept;
  size_t n = 0;
  for (size_t i = 0; i < piece.count; ++i) {
    const Vec2 p = piece.points[i];
    bool dup = false;
    for (size_t k = 0; k < n; ++k)
      if (near(p, kept[k], 0.005f)) dup = true;
    if (!dup) kept[n++] = p;
  }
  if (n < 3) return false;
  float area = 0;
  for (size_t i = 0; i < n; ++i) {
    Vec2 u = kept[i], v = kept[(i + 1) % n];
    area += u.x * v.y - v.x * u.y;
  }
  if (std::fabs(area) / 2 < 1e-4f) return false;
  piece.points = kept;
  piece.count = n;
  return true;
}

}  // namespace

struct PhysicsWorld::Filter : b2ContactFilter {
  // Trigger pairs that may meet are kept as candidates, not made contacts: Box2D's broadphase
  // finds them, and the step's trigger pass decides (swept) which of them touched.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    if (a->IsSensor() || b->IsSensor()) {
      auto* ca = reinterpret_cast<const Collider*>(a->GetUserData().pointer);
      auto* cb = reinterpret_cast<const Collider*>(b->GetUserData().pointer);
      if (ca && cb && ca != cb && ca->meets(*cb))
        offered->push_back(b < a ? FixturePair{b, a} : FixturePair{a, b});
      return false;
    }
    return b2ContactFilter::ShouldCollide(a, b);
  }
  std::vector<FixturePair>* offered = nullptr;
};

// Fixtures that go with their body.
struct PhysicsWorld::Goodbyes : b2DestructionListener {
  void SayGoodbye(b2Joint*) override {}
  void SayGoodbye(b2Fixture* f) override { gone->push_back(f); }
  std::vector<b2Fixture*>* gone = nullptr;
};

PhysicsWorld& Scene::physics() {
  if (!physics_) physics_ = std::make_unique<PhysicsWorld>(*this);
  return static_cast<PhysicsWorld&>(*physics_);
}

// One world per scene (Scene::physics()); it keeps nothing of the scene it belongs to.
PhysicsWorld::PhysicsWorld(Scene&)
    : world_(std::make_unique<b2World>(b2Vec2{0, 0})),
      filter_(std::make_unique<Filter>()),
      goodbyes_(std::make_unique<Goodbyes>()) {
  world_->SetGravity(to_m(gravity_));
  filter_->offered = &offered_;
  world_->SetContactFilter(filter_.get());
  goodbyes_->gone = &gone_fixtures_;
  world_->SetDestructionListener(goodbyes_.get());
  // Bodies are moved by game code all the time; sleeping would only need waking everywhere.
  world_->SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() {
  // The listeners go before the world does.
  world_->SetDestructionListener(nullptr);
  world_->SetContactFilter(nullptr);
  for (auto* c : colliders_)
    c->link_ = {};
  for (auto* rb : bodies_)
    rb->link_.body = nullptr;
}

void PhysicsWorld::set_gravity(Vec2 g) {
  gravity_ = g;
  world_->SetGravity(to_m(g));
  ++gravity_changes_;
}

uint64_t PhysicsWorld::generation() const {
  return structure_ + Object::hierarchy_changes();
}

void PhysicsWorld::add(Rigidbody& rb) {
  ++structure_;
  rb.index_ = bodies_.size();
  bodies_.push_back(&rb);
  if (bodies_.capacity() > write_order_.capacity()) {
    write_order_.reserve(bodies_.capacity());
    driven_.reserve(bodies_.capacity());
    free_bodies_.reserve(bodies_.capacity());
  }
}

void PhysicsWorld::remove(Rigidbody& rb) {
  if (rb.index_ >= bodies_.size() || bodies_[rb.index_] != &rb) return;
  ++structure_;
  // The body takes its fixtures with it: they are forgotten, not destroyed one by one (each
  // of which would walk the body's fixtures and contacts).
  for (Collider* c : rb.link_.colliders) {
    c->link_.fixtures.clear();
    set_aside_loose(*c);
    c->link_.built = false;
    c->link_.body = nullptr;
    c->link_.owner = nullptr;
  }
  rb.link_.colliders.clear();
  if (rb.link_.body) world_->DestroyBody(rb.link_.body);
  rb.link_.body = nullptr;
  ++rb.body_changes_;
  rb.pose_held_ = false;
  if (rb.driven_) {
    std::erase(driven_, &rb);
    rb.driven_ = false;
  }
  bodies_[rb.index_] = bodies_.back();
  bodies_[rb.index_]->index_ = rb.index_;
  bodies_.pop_back();
}

void PhysicsWorld::add(Collider& c) {
  ++structure_;
  c.index_ = colliders_.size();
  colliders_.push_back(&c);
  if (colliders_.capacity() > room_for_) make_room(colliders_.capacity());
}

void PhysicsWorld::make_room(size_t colliders) {
  // The step's lists hold colliders, their fixtures and the pairs they are in; a busy fight
  // keeps a few pairs for every ten colliders. Room for one of each per collider, made as the
  // colliders come (with the scene, mostly), so that a step does not make its lists grow
  // when the fight is at its busiest.
  room_for_ = colliders;
  for (auto* list : {&candidates_, &offered_, &merge_scratch_})
    list->reserve(colliders);
  for (auto* list : {&overlaps_, &current_, &entered_, &ordered_scratch_})
    list->reserve(colliders);
  reach_scratch_.reserve(2 * colliders);
  before_scratch_.reserve(2 * colliders);
  for (auto* list : {&order_scratch_, &ready_scratch_})
    list->reserve(colliders);
  gone_scratch_.reserve(colliders);
  gone_fixtures_.reserve(colliders);
  kinematic_colliders_.reserve(colliders);
  static_colliders_.reserve(colliders);
  loose_colliders_.reserve(colliders);
  tree_colliders_.reserve(colliders);
  loose_entries_.reserve(2 * colliders);
  loose_order_.reserve(2 * colliders);
  loose_groups_.reserve(32);
}

void PhysicsWorld::remove(Collider& c) {
  if (c.index_ >= colliders_.size() || colliders_[c.index_] != &c) return;
  ++structure_;
  drop_fixtures(c);
  if (c.link_.fixed_body) world_->DestroyBody(c.link_.fixed_body);
  c.link_.fixed_body = nullptr;
  colliders_[c.index_] = colliders_.back();
  colliders_[c.index_]->index_ = c.index_;
  colliders_.pop_back();
}

void PhysicsWorld::forget_gone_fixtures() {
  if (gone_fixtures_.empty()) return;
  std::sort(gone_fixtures_.begin(), gone_fixtures_.end());
  auto gone = [this](b2Fixture* f) {
    return std::binary_search(gone_fixtures_.begin(), gone_fixtures_.end(), f);
  };
  std::erase_if(candidates_, [&](const FixturePair& p) { return gone(p.a) || gone(p.b); });
  std::erase_if(offered_, [&](const FixturePair& p) { return gone(p.a) || gone(p.b); });
  gone_fixtures_.clear();
}

void PhysicsWorld::set_aside_loose(Collider& c) {
  if (c.link_.loose) c.link_.spare_loose = std::move(c.link_.loose);
}

void PhysicsWorld::drop_fixtures(Collider& c) {
  if (!c.link_.built) return;
  for (b2Fixture* f : c.link_.fixtures) {
    gone_fixtures_.push_back(f);
    c.link_.body->DestroyFixture(f);
  }
  c.link_.fixtures.clear();
  set_aside_loose(c);
  if (Rigidbody* owner = c.link_.owner) {
    owner->mass_dirty_ = true;
    masses_dirty_ = true;
    auto& list = owner->link_.colliders;
    list[c.link_.owner_index] = list.back();
    list[c.link_.owner_index]->link_.owner_index = c.link_.owner_index;
    list.pop_back();
    c.link_.owner = nullptr;
  }
  c.link_.built = false;
  c.link_.body = nullptr;
}

void PhysicsWorld::ensure_body(Rigidbody& rb) {
  if (rb.link_.body) return;
  Object& o = *rb.object();
  b2BodyDef def;
  def.type = to_b2(rb.body_type);
  def.position = to_m(o.position());
  def.angle = o.rotation() * kDegToRad;
  def.linearVelocity = to_m(rb.velocity_);
  def.angularVelocity = rb.angular_velocity_ * kDegToRad;
  def.gravityScale = rb.gravity_scale;
  def.linearDamping = rb.linear_damping;
  def.angularDamping = rb.angular_damping;
  def.fixedRotation = rb.freeze_rotation;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.link_.body = world_->CreateBody(&def);
  ++rb.body_changes_;
  ++structure_;
  rb.synced_position_ = o.position();
  rb.synced_rotation_ = o.rotation();
  rb.applied_type_ = rb.body_type;
  rb.applied_gravity_ = rb.gravity_scale;
  rb.applied_linear_damping_ = rb.linear_damping;
  rb.applied_angular_damping_ = rb.angular_damping;
  rb.applied_freeze_ = rb.freeze_rotation;
  rb.velocity_dirty_ = false;
  rb.mass_dirty_ = true;
  masses_dirty_ = true;
  rb.free_ = false;
  rb.pose_held_ = false;
}

void PhysicsWorld::hand_over(Rigidbody& rb) {
  if (!rb.pose_held_) return;
  rb.pose_held_ = false;
  rb.link_.body->SetTransform(rb.held_.xf.p, rb.held_.angle);
}

void PhysicsWorld::apply_mass(Rigidbody& rb) {
  b2Body* b = rb.link_.body;
  rb.mass_dirty_ = false;
  rb.applied_mass_ = rb.mass;
  ++rb.mass_changes_;
  if (b->GetType() != b2_dynamicBody) return;
  hand_over(rb);  // Box2D moves the centre of mass with the body's pose
  b->ResetMassData();
  b2MassData md;
  b->GetMassData(&md);
  // Loose shapes weigh as fixtures would (density 1, as build_fixtures gives them), summed as
  // Box2D sums a body's fixtures.
  b2Vec2 moment = md.mass * md.center;
  bool any_loose = false;
  for (const Collider* c : rb.link_.colliders) {
    if (!c->link_.loose) continue;
    for (const LooseShape& piece : c->link_.loose->pieces) {
      b2MassData pm;
      piece.shape()->ComputeMass(&pm, 1.0f);
      md.mass += pm.mass;
      moment += pm.mass * pm.center;
      md.I += pm.I;
      any_loose = true;
    }
  }
  if (any_loose && md.mass > 0) md.center = (1.0f / md.mass) * moment;
  b2MassData nd;
  nd.mass = std::max(rb.mass, 1e-6f);
  if (md.mass > 0) {
    nd.center = md.center;
    nd.I = md.I * nd.mass / md.mass;
  } else {
    // No shape: inertia of a 1 m disc of that mass.
    nd.center.SetZero();
    nd.I = nd.mass * 0.125f;
  }
  b->SetMassData(&nd);
}

void PhysicsWorld::sync_bodies() {
  // No object moves while the bodies are synced.
  MovesAbove above;
  for (auto* rb : bodies_) {
    Object& o = *rb->object();
    if (!rb->enabled() || !live(o)) {
      if (rb->link_.body && rb->link_.body->IsEnabled()) {
        hand_over(*rb);
        rb->link_.body->SetEnabled(false);
        ++rb->body_changes_;
      }
      continue;
    }
    ensure_body(*rb);
    b2Body* b = rb->link_.body;
    if (!b->IsEnabled()) {
      hand_over(*rb);
      b->SetEnabled(true);
      ++rb->body_changes_;
    }
    if (rb->applied_type_ != rb->body_type) {
      hand_over(*rb);
      b->SetType(to_b2(rb->body_type));
      ++rb->body_changes_;
      rb->applied_type_ = rb->body_type;
      rb->mass_dirty_ = true;
      masses_dirty_ = true;
    }
    if (rb->applied_gravity_ != rb->gravity_scale) {
      b->SetGravityScale(rb->gravity_scale);
      rb->applied_gravity_ = rb->gravity_scale;
      ++rb->mass_changes_;
    }
    if (rb->applied_linear_damping_ != rb->linear_damping) {
      b->SetLinearDamping(rb->linear_damping);
      rb->applied_linear_damping_ = rb->linear_damping;
      ++rb->mass_changes_;
    }
    if (rb->applied_angular_damping_ != rb->angular_damping) {
      b->SetAngularDamping(rb->angular_damping);
      rb->applied_angular_damping_ = rb->angular_damping;
      ++rb->mass_changes_;
    }
    if (rb->applied_freeze_ != rb->freeze_rotation) {
      hand_over(*rb);
      // Box2D makes the body's mass from its fixtures again: its own is given back.
      b->SetFixedRotation(rb->freeze_rotation);
      ++rb->mass_changes_;
      rb->mass_dirty_ = true;
      masses_dirty_ = true;
      if (rb->free_) rb->free_angular_velocity_ = 0;  // as Box2D stops a body it freezes
      rb->applied_freeze_ = rb->freeze_rotation;
    }
    if (rb->applied_mass_ != rb->mass) {
      rb->mass_dirty_ = true;
      masses_dirty_ = true;
    }
    if (rb->velocity_dirty_) {
      b->SetLinearVelocity(to_m(rb->velocity_));
      rb->velocity_dirty_ = false;
    }
    // The object was moved by code since the last step: move the body there. (Only what
    // was moved, turned, scaled or re-parented, or lies under such, is looked at.)
    if (!moved_since(o, rb->synced_at_, above)) continue;
    rb->synced_at_ = Object::transform_clock();
    const Pose pose = pose_in(o, nullptr);
    Vec2 p = pose.position;
    float r = pose.rotation;
    if (!near(p, rb->synced_position_, 1e-3f) || std::fabs(r - rb->synced_rotation_) > 1e-3f) {
      hand_over(*rb);
      const b2Vec2 to = to_m(p);
      const float angle = r * kDegToRad;
      const b2Vec2 shift = to - b->GetPosition();
      const float turn = angle - b->GetAngle();
      // A kinematic body goes there by velocity, within the step's limits of motion; anything
      // else, and a far jump, is put there.
      if (b->GetType() == b2_kinematicBody && shift.LengthSquared() < kMaxDriveM * kMaxDriveM &&
          std::fabs(turn) < kMaxDriveTurn) {
        b->SetLinearVelocity(b->GetLinearVelocity() + (1.0f / kStep) * shift);
        b->SetAngularVelocity(b->GetAngularVelocity() + turn / kStep);
        if (!rb->driven_) driven_.push_back(rb);
        rb->driven_ = true;
        rb->drive_position_m_ = {to.x, to.y};
        rb->drive_angle_ = angle;
      } else {
        b->SetTransform(to, angle);
      }
      rb->synced_position_ = p;
      rb->synced_rotation_ = r;
    }
  }
}

void PhysicsWorld::build_fixtures(Collider& c, b2Body* body, const Object& frame) {
  const Object& o = *c.object();
  Vec2 fp = frame.position();
  float fr = frame.rotation();
  auto to_frame = [&](Vec2 local) { return (o.transform_point(local) - fp).rotated(-fr) / kPpm; };
  Collider::Mapper m;
  m.origin = to_frame({0, 0});
  m.ex = to_frame({1, 0}) - m.origin;
  m.ey = to_frame({0, 1}) - m.origin;
  Vec2 sc = o.lossy_scale();
  m.radius_scale = std::max(std::fabs(sc.x), std::fabs(sc.y)) / kPpm;

  std::vector<ShapePiece>& pieces = pieces_scratch_;
  pieces.clear();
  c.make_shapes(m, pieces);
  forget_gone_fixtures();
  b2FixtureDef def;
  def.density = 1.0f;
  def.friction = 0.4f;
  def.restitution = 0.0f;
  def.isSensor = c.is_trigger();
  def.filter.categoryBits = c.category();
  def.filter.maskBits = c.mask();
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  if (loose_trigger(c.is_trigger(), c.link_.owner, body)) {
    // The list the last loose shapes were in, where there was one.
    if (c.link_.spare_loose)
      c.link_.loose = std::move(c.link_.spare_loose);
    else
      c.link_.loose.reset(new LooseShapes);
    c.link_.loose->pieces.clear();
  }
  LooseShapes* loose = c.link_.loose.get();
  for (auto& piece : pieces) {
    LooseShape kept;
    if (piece.circle) {
      kept.is_circle = true;
      kept.circle.m_p = {piece.center.x, piece.center.y};
      kept.circle.m_radius = std::max(piece.radius, 0.001f);
    } else {
      if (!usable_polygon(piece)) continue;
      b2Vec2 pts[b2_maxPolygonVertices];
      for (size_t i = 0; i < piece.count; ++i)
        pts[i] = {piece.points[i].x, piece.points[i].y};
      kept.polygon.Set(pts, static_cast<int32>(piece.count));
    }
    if (loose) {
      loose->pieces.push_back(kept);
      continue;
    }
    def.shape = kept.shape();
    if (Rigidbody* owner = c.link_.owner) hand_over(*owner);
    c.link_.fixtures.push_back(body->CreateFixture(&def));
  }
  c.link_.body = body;
  c.link_.built = true;
  if (Rigidbody* owner = c.link_.owner) {
    c.link_.owner_index = owner->link_.colliders.size();
    owner->link_.colliders.push_back(&c);
  }
}

void PhysicsWorld::prepare(Collider& c) {
  auto& l = c.link_;
  l.prepared = true;
  signature_scratch_.clear();
  c.signature(signature_scratch_);
  l.signature.reserve(signature_scratch_.size());
  l.fixtures.reserve(1);
  // The body it will be on: one whose object is hidden (a copy waiting in a pool) is not in
  // the world yet, but its list has room for the collider all the same.
  Rigidbody* owner = find_owner(*c.object());
  if (!owner) owner = find_body_to_come(*c.object());
  if (!owner) return;
  auto& list = owner->link_.colliders;
  const size_t seen = ++owner->link_.colliders_seen;
  if (list.capacity() < seen) list.reserve(std::max(seen, 2 * list.capacity()));
  // A trigger on a kinematic body keeps its shapes itself (Collider::Link::loose).
  const bool loose = owner->body_type == BodyType::Kinematic ||
                     (owner->body_type == BodyType::Dynamic && owner->loose_triggers);
  if (c.is_trigger() && loose && !l.spare_loose) {
    l.spare_loose.reset(new LooseShapes);
    l.spare_loose->pieces.reserve(1);
  }
}

void PhysicsWorld::sync_colliders() {
  kinematic_colliders_.clear();
  static_colliders_.clear();
  loose_colliders_.clear();
  tree_colliders_.clear();
  const uint64_t gen = generation();
  enum : uint8_t { kKinematic = 1, kStatic = 2, kLoose = 4, kTree = 8 };
  auto take_lists = [this](Collider* c, uint8_t lists) {
    if (lists & kKinematic) kinematic_colliders_.push_back(c);
    if (lists & kStatic) static_colliders_.push_back(c);
    if (lists & kLoose) loose_colliders_.push_back(c);
    if (lists & kTree) tree_colliders_.push_back(c);
  };
  for (auto* c : colliders_) {
    Object& o = *c->object();
    if (!c->link_.prepared) prepare(*c);
    auto& l = c->link_;
    const bool on = c->enabled() && !c->destroyed();
    const uint64_t state = o.state_stamp();
    if (l.settled_state == state && l.settled_on == on) {
      // Nothing that decided what the last sync made of it has changed. (Out of effect, its
      // setters' calls wait until it is in effect again.) In effect, the body found above it
      // stands while no body came, went or was switched, and nothing between it and its body
      // moved or was put elsewhere (nor its body's object, which a change of parent above
      // stamps).
      if (!l.settled_effective) continue;
      if (l.settled_structure == structure_ && l.changes_seen == c->changes_) {
        // (The body is there while no body went.)
        const Rigidbody* owner = l.found_owner;
        const Object* frame = owner->object();
        if (owner->body_changes_ == l.settled_body_changes &&
            owner->loose_triggers == l.settled_loose_triggers &&
            !o.moved_since(l.synced_at, frame) && !frame->scaled_since(l.synced_at)) {
          take_lists(c, l.settled_lists);
          l.synced_at = Object::transform_clock();
          continue;
        }
      }
    }
    l.settled_state = 0;  // no object's stamp
    if (!on || !live(o)) {
      drop_fixtures(*c);
      l.settled_state = state;
      l.settled_on = on;
      l.settled_effective = false;
      continue;
    }
    // The body above is looked for only when bodies or the hierarchy changed.
    if (l.found_generation != gen) {
      l.found_owner = find_owner(o);
      l.found_generation = gen;
    }
    Rigidbody* owner = l.found_owner;
    b2Body* body;
    const Object* frame;
    // Unset while it is in place: its numbers stand as they were.
    std::optional<Pose> pose;
    // Built on this body and where it was on it: only its shape and kind can have changed.
    bool in_place = false;
    if (owner) {
      body = owner->link_.body;
      frame = owner->object();
      if (l.fixed_body) {
        if (l.body == l.fixed_body) drop_fixtures(*c);
        world_->DestroyBody(l.fixed_body);
        l.fixed_body = nullptr;
      }
      if (l.built && l.body == body && l.owner == owner && !o.moved_since(l.synced_at, frame) &&
          !frame->scaled_since(l.synced_at)) {
        // Nothing between it and its body moved, nor was anything above scaled.
        in_place = true;
      } else {
        pose = pose_in(o, frame);
      }
    } else if (l.fixed_body && l.built && l.body == l.fixed_body &&
               !o.moved_since(l.synced_at, nullptr)) {
      // Fixed where it was: nothing above it moved.
      body = l.fixed_body;
      frame = &o;
      pose.emplace();
      pose->scale = l.scale;
      pose->frame_scale = l.frame_scale;
    } else {
      const Pose world = pose_in(o, nullptr);
      const Vec2 p = world.position;
      const float r = world.rotation;
      if (!l.fixed_body) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = to_m(p);
        def.angle = r * kDegToRad;
        l.fixed_body = world_->CreateBody(&def);
        l.fixed_position = p;
        l.fixed_rotation = r;
      } else if (!near(p, l.fixed_position, 1e-3f) || std::fabs(r - l.fixed_rotation) > 1e-3f) {
        l.fixed_body->SetTransform(to_m(p), r * kDegToRad);
        l.fixed_position = p;
        l.fixed_rotation = r;
      }
      body = l.fixed_body;
      frame = &o;
      pose.emplace();
      pose->scale = world.scale;
      pose->frame_scale = world.scale;
    }
    uint8_t lists = 0;
    if (body->GetType() != b2_dynamicBody && body->IsEnabled())
      lists |= owner && body->GetType() == b2_kinematicBody ? kKinematic : kStatic;
    // Its shapes are loose once built (build_fixtures), whether built now or before.
    const bool loose = loose_trigger(c->is_trigger(), owner, body);
    if (body->IsEnabled()) lists |= loose ? kLoose : kTree;
    take_lists(c, lists);
    if (owner) {
      // Settled as it stands once built (below, or before): a collider on a body.
      l.settled_structure = structure_;
      l.settled_state = state;
      l.settled_on = on;
      l.settled_effective = true;
      l.settled_body_changes = owner->body_changes_;
      l.settled_loose_triggers = owner->loose_triggers;
      l.settled_lists = lists;
    }
    l.synced_at = Object::transform_clock();
    const bool unchanged = l.changes_seen == c->changes_;
    bool same = (in_place || (l.built && l.body == body && l.owner == owner &&
                              near(pose->position, l.rel_position, 1e-3f) &&
                              std::fabs(pose->rotation - l.rel_rotation) <= 1e-3f &&
                              near(pose->scale, l.scale, 1e-5f) &&
                              near(pose->frame_scale, l.frame_scale, 1e-5f))) &&
                (l.loose != nullptr) == loose &&
                // Its shape, kind and filter compared only after a setter's call.
                (unchanged || (l.trigger == c->is_trigger() && c->signature_is(l.signature)));
    if (same && !unchanged) {
      if (l.category != c->category() || l.mask != c->mask()) {
        b2Filter f;
        f.categoryBits = c->category();
        f.maskBits = c->mask();
        for (b2Fixture* fx : l.fixtures)
          fx->SetFilterData(f);
        l.category = c->category();
        l.mask = c->mask();
      }
      l.changes_seen = c->changes_;
    }
    if (same) continue;
    if (in_place) pose = Pose{l.rel_position, l.rel_rotation, l.scale, l.frame_scale};
    drop_fixtures(*c);
    l.owner = owner;
    build_fixtures(*c, body, *frame);
    l.rel_position = pose->position;
    l.rel_rotation = pose->rotation;
    l.scale = pose->scale;
    l.frame_scale = pose->frame_scale;
    l.trigger = c->is_trigger();
    l.category = c->category();
    l.mask = c->mask();
    l.signature.clear();
    c->signature(l.signature);
    l.changes_seen = c->changes_;
    if (owner) {
      owner->mass_dirty_ = true;
      masses_dirty_ = true;
    }
  }
  if (!masses_dirty_) return;
  masses_dirty_ = false;
  for (auto* rb : bodies_)
    if (rb->link_.body && rb->mass_dirty_) apply_mass(*rb);
}

void PhysicsWorld::write_back() {
  const uint64_t gen = generation();
  if (write_order_generation_ != gen) {
    // The same bodies at the same depths keep their order.
    bool same = write_order_structure_ == structure_ && write_order_.size() == bodies_.size();
    for (size_t i = 0; same && i < write_order_.size(); ++i)
      same = depth(*write_order_[i].rb->object()) == write_order_[i].depth;
    if (!same) {
      // Parents first, so that a body under another body ends where its own body is.
      write_order_.clear();
      for (size_t i = 0; i < bodies_.size(); ++i)
        write_order_.push_back({depth(*bodies_[i]->object()), i, bodies_[i]});
      std::sort(write_order_.begin(), write_order_.end(),
                [](const WriteBack& a, const WriteBack& b) {
                  return a.depth != b.depth ? a.depth < b.depth : a.index < b.index;
                });
    }
    write_order_generation_ = gen;
    write_order_structure_ = structure_;
  }
  // Bodies come parents first, so that what lies above the one at hand is not moved again
  // in the rest of the pass: a body's object is at least as deep as the one before.
  MovesAbove above;
  for (const WriteBack& w : write_order_) {
    Rigidbody* rb = w.rb;
    b2Body* b = rb->link_.body;
    if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;

    Object& o = *rb->object();
    // Nothing moved it since the step began (the write-backs of the bodies above it
    // included): its own write-back leaves it synced.
    const bool synced = !moved_since(o, rb->synced_at_, above);
    const Rigidbody::HeldPose* held = rb->held_pose();
    b2Vec2 at = held ? held->xf.p : b->GetPosition();
    float angle = held ? held->angle : b->GetAngle();
    if (rb->driven_) {
      // Where the code put it moved on by its own velocity, as a body put there would be: the
      // drive's rounding (a millionth of a pixel) is not written into the object.
      at =
          b2Vec2{rb->drive_position_m_.x, rb->drive_position_m_.y} + kStep * b->GetLinearVelocity();
      angle = rb->drive_angle_ + kStep * b->GetAngularVelocity();
    }
    Vec2 p = to_px(at);
    float r = angle * kRadToDeg;
    // What the object then says, as the next step's sync reads it, so that the step's own
    // move is never taken for a move by code.
    // Under objects that neither move, turn nor scale what they hold (a group at the origin,
    // as the shots' is), the world pose is the local one, exactly as the walks would make it.
    // Looked at again only when it or something above it was put elsewhere (which stamps it
    // as a change of scale does) or something above it moved.
    const Object* parent = o.parent();
    if (o.scaled_since(rb->plain_checked_at_) || o.rect() ||
        (parent && above.moved_since(*parent, rb->plain_checked_at_))) {
      rb->plain_frame_ = in_plain_frame(o);
      rb->plain_checked_at_ = Object::transform_clock();
    }
    const bool plain = rb->plain_frame_;
    if (!near(p, rb->synced_position_, 1e-4f)) {
      if (plain) {
        o.set_local_position(p);
        rb->synced_position_ = p;
      } else {
        o.set_position(p);
        rb->synced_position_ = pose_in(o, nullptr).position;
      }
    }
    if (std::fabs(r - rb->synced_rotation_) > 1e-4f) {
      if (plain) {
        o.set_local_rotation(r);
        rb->synced_rotation_ = r;
      } else {
        o.set_rotation(r);
        rb->synced_rotation_ = pose_in(o, nullptr).rotation;
      }
    }
    if (rb->free_) {
      rb->velocity_ = to_px(rb->free_velocity_m_);
      rb->angular_velocity_ = rb->free_angular_velocity_ * kRadToDeg;
    } else {
      rb->velocity_ = to_px(b->GetLinearVelocity());
      rb->angular_velocity_ = b->GetAngularVelocity() * kRadToDeg;
    }
    if (synced) rb->synced_at_ = Object::transform_clock();
  }
}

void PhysicsWorld::step() {
  sync_bodies();
  sync_colliders();
  for (auto* rb : bodies_) {
    b2Body* b = rb->link_.body;
    if (!b || !b->IsEnabled()) continue;
    if (rb->driven_) {
      // For the swept trigger test the step starts where the code put the body, as if it
      // had been put there.
      rb->pre_position_m_ = rb->drive_position_m_;
      rb->pre_angle_ = rb->drive_angle_;
    } else {
      const Rigidbody::HeldPose* held = rb->held_pose();
      const b2Vec2& at = held ? held->xf.p : b->GetPosition();
      rb->pre_position_m_ = {at.x, at.y};
      rb->pre_angle_ = held ? held->angle : b->GetAngle();
    }
    // Looked at again only after the physics changed its body or mass, or its flag changed.
    if (rb->free_checked_body_ != rb->body_changes_ ||
        rb->free_checked_mass_ != rb->mass_changes_ ||
        rb->free_checked_loose_ != rb->loose_triggers) {
      rb->free_verdict_ = b->GetType() == b2_dynamicBody && rb->loose_triggers &&
                          !b->GetFixtureList() && !b->GetJointList() && !b->IsBullet() &&
                          b->GetLocalCenter() == b2Vec2_zero;
      rb->free_checked_body_ = rb->body_changes_;
      rb->free_checked_mass_ = rb->mass_changes_;
      rb->free_checked_loose_ = rb->loose_triggers;
    }
    const bool free = rb->free_verdict_;
    if (free != rb->free_) set_free(*rb, free);
    if (rb->free_) {
      // Woken by Box2D itself (switched on again, say): it stays asleep, its motion ours.
      if (b->IsAwake()) b->SetAwake(false);
      free_bodies_.push_back(rb);
    }
    if (rb->pending_force_ != Vec2{} && b->GetType() == b2_dynamicBody) {
      if (rb->free_)
        rb->free_force_m_ = b2Vec2_zero + to_m(rb->pending_force_);
      else
        b->ApplyForceToCenter(to_m(rb->pending_force_), true);
      rb->pending_force_ = {};
    }
  }
  world_->Step(kStep, 8, 3);
  move_free();
  free_bodies_.clear();
  for (Rigidbody* rb : driven_) {
    // Its own velocity again.
    rb->link_.body->SetLinearVelocity(to_m(rb->velocity_));
    rb->link_.body->SetAngularVelocity(rb->angular_velocity_ * kDegToRad);
  }
  write_back();
  for (Rigidbody* rb : driven_)
    rb->driven_ = false;
  driven_.clear();
  find_and_report_triggers();
  ++steps_;
}

void PhysicsWorld::set_free(Rigidbody& rb, bool free) {
  b2Body* b = rb.link_.body;
  if (free) {
    rb.free_velocity_m_ = b->GetLinearVelocity();
    rb.free_angular_velocity_ = b->GetAngularVelocity();
    rb.free_force_m_ = b2Vec2_zero;
    b->SetAwake(false);
  } else {
    hand_over(rb);
    b->SetAwake(true);
    b->SetLinearVelocity(rb.free_velocity_m_);
    b->SetAngularVelocity(rb.free_angular_velocity_);
  }
  rb.free_ = free;
}

void PhysicsWorld::move_free() {
  // The first body's pose goes to Box2D, which tells its next step to look for new pairs, as
  // every free body handed over would (Box2D finds none for them: they have no fixtures).
  for (size_t i = 0; i < free_bodies_.size(); ++i) {
    Rigidbody& rb = *free_bodies_[i];
    const bool hand = i == 0;
    // As b2Island::Solve moves a body of its own island that touches nothing, operation for
    // operation, so that it goes exactly where Box2D would have taken it.
    b2Body* b = rb.link_.body;
    const float h = kStep;
    Rigidbody::FreeMotion& m = rb.free_motion_;
    if (rb.free_motion_body_ != rb.body_changes_ || rb.free_motion_mass_ != rb.mass_changes_ ||
        rb.free_motion_gravity_ != gravity_changes_) {
      // What the body and the world give its motion, worked out as the solver works it out.
      const float mass = b->GetMass();
      const float inv_mass = mass > 0 ? 1.0f / mass : 0.0f;
      m.push = h * inv_mass;
      m.pull = b->GetGravityScale() * mass * world_->GetGravity();
      m.linear_keep = 1.0f / (1.0f + h * b->GetLinearDamping());
      m.angular_keep = 1.0f / (1.0f + h * b->GetAngularDamping());
      m.local_center = b->GetLocalCenter();
      rb.free_motion_body_ = rb.body_changes_;
      rb.free_motion_mass_ = rb.mass_changes_;
      rb.free_motion_gravity_ = gravity_changes_;
    }
    const Rigidbody::HeldPose* held = rb.held_pose();
    b2Vec2 c = held ? held->center : b->GetWorldCenter();
    float a = held ? held->angle : b->GetAngle();
    const float angle_before = a;
    b2Vec2 v = rb.free_velocity_m_;
    float w = rb.free_angular_velocity_;
    v += m.push * (m.pull + rb.free_force_m_);
    w += 0.0f;  // no torque
    v *= m.linear_keep;
    w *= m.angular_keep;
    const b2Vec2 translation = h * v;
    if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
      const float ratio = b2_maxTranslation / translation.Length();
      v *= ratio;
    }
    const float rotation = h * w;
    if (rotation * rotation > b2_maxRotationSquared) {
      const float ratio = b2_maxRotation / b2Abs(rotation);
      w *= ratio;
    }
    c += h * v;
    a += h * w;
    rb.free_velocity_m_ = v;
    rb.free_angular_velocity_ = w;
    rb.free_force_m_ = b2Vec2_zero;
    if (hand) {
      rb.pose_held_ = false;
      b->SetTransform(c, a);
    } else {
      // What b2Body::SetTransform(c, a) would make of it, kept here: the rotation's sine and
      // cosine again only when it turned.
      if (std::memcmp(&a, &angle_before, sizeof a) != 0)
        rb.held_.xf.q.Set(a);
      else if (!held)
        rb.held_.xf.q = b->GetTransform().q;
      rb.held_.xf.p = c;
      rb.held_.angle = a;
      rb.held_.center = b2Mul(rb.held_.xf, m.local_center);
      rb.pose_held_ = true;
    }
  }
}

void PhysicsWorld::advance(float dt) {
  accumulator_ += dt;
  int n = 0;
  // The small slack keeps a 1/60 s frame at exactly one step despite rounding.
  while (accumulator_ + 1e-7 >= kStep) {
    if (n == kMaxStepsPerFrame) {
      accumulator_ = 0;
      break;
    }
    step();
    accumulator_ -= kStep;
    ++n;
  }
}

namespace {

// Above this many fixture pairs the kinematic bodies' triggers query Box2D's tree instead.
constexpr size_t kMaxPairTests = 4096;

struct SweepInfo {
  b2Sweep sweep;
  bool moved;
};

// The body's motion in the step (its rigid body `rb`); and its pose now into `now` when asked.
inline SweepInfo sweep_of(b2Body* b, const Rigidbody* rb, b2Transform* now = nullptr) {
  SweepInfo s;
  const Rigidbody::HeldPose* held = rb ? rb->held_pose() : nullptr;
  s.sweep.localCenter.SetZero();
  s.sweep.c = held ? held->xf.p : b->GetPosition();
  s.sweep.a = held ? held->angle : b->GetAngle();
  if (now) *now = held ? held->xf : b->GetTransform();
  s.sweep.c0 = s.sweep.c;
  s.sweep.a0 = s.sweep.a;
  s.sweep.alpha0 = 0;
  s.moved = false;
  if (b->GetType() != b2_staticBody) {
    if (rb) {
      s.sweep.c0 = {rb->step_start_position_m().x, rb->step_start_position_m().y};
      s.sweep.a0 = rb->step_start_angle();
      s.moved = s.sweep.c0 != s.sweep.c || s.sweep.a0 != s.sweep.a;
    }
  }
  return s;
}

// How a body moved in the step.
enum class Motion { kRest, kShifted, kTurned };

// The body's poses when the step began and now (its rigid body `rb`), inline for the trigger
// pass's every loose body; and how it moved: at rest the two are the same bits, shifted their
// rotations are. Not turned (a shot), the rotation is the one the body has now, without
// working out its sine and cosine again, and the position as b2Sweep::GetTransform makes it.
[[gnu::always_inline]] inline Motion step_poses(b2Body* b, const Rigidbody* rb, b2Transform& before,
                                                b2Transform& now) {
  const Rigidbody::HeldPose* held = rb ? rb->held_pose() : nullptr;
  now = held ? held->xf : b->GetTransform();
  before = now;
  if (!rb || b->GetType() == b2_staticBody) return Motion::kRest;
  b2Sweep s;
  s.localCenter.SetZero();
  s.c = held ? held->xf.p : b->GetPosition();
  s.a = held ? held->angle : b->GetAngle();
  s.c0 = {rb->step_start_position_m().x, rb->step_start_position_m().y};
  s.a0 = rb->step_start_angle();
  s.alpha0 = 0;
  if (!(s.c0 != s.c || s.a0 != s.a)) return Motion::kRest;
  if (s.a0 != s.a) {
    s.GetTransform(&before, 0);
    return Motion::kTurned;
  }
  // Not turned (a shot): the rotation is the one it has now.
  before.p = 1.0f * s.c0 + 0.0f * s.c;
  before.p -= b2Mul(before.q, s.localCenter);
  return Motion::kShifted;
}

// How far any point of a piece within `box` can have moved during the step by turning.
float turn_bound(const b2AABB& box, const SweepInfo& s) {
  float turn = std::fabs(s.sweep.a - s.sweep.a0);
  if (!s.moved || turn == 0) return 0;
  b2Vec2 c = s.sweep.c;
  float reach =
      std::max(std::max(std::fabs(box.lowerBound.x - c.x), std::fabs(box.upperBound.x - c.x)),
               std::max(std::fabs(box.lowerBound.y - c.y), std::fabs(box.upperBound.y - c.y)));
  return turn * reach * 1.4143f;
}

constexpr float kOverlap = 10.0f * b2_epsilon;  // as b2TestOverlap decides
// How deep inside a polygon a circle's centre must lie to count as inside without b2Distance.
constexpr float kInside = 0.1f * b2_linearSlop;

// The distance between two shapes, radii included, where it is quick to tell: exactly for two
// circles, and for a circle and a polygon a lower bound once they are clearly apart (the
// circle's centre beyond one of the polygon's faces) and 0 once the centre lies well inside
// the polygon (where b2Distance finds the shapes' cores overlapping). False when only
// b2Distance can tell.
bool quick_gap(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb,
               float& gap) {
  if (a->GetType() == b2Shape::e_circle && b->GetType() == b2Shape::e_circle) {
    const auto* ca = static_cast<const b2CircleShape*>(a);
    const auto* cb = static_cast<const b2CircleShape*>(b);
    gap = std::max(b2Distance(b2Mul(xa, ca->m_p), b2Mul(xb, cb->m_p)) - ca->m_radius - cb->m_radius,
                   0.0f);
    return true;
  }
  if (a->GetType() == b2Shape::e_polygon && b->GetType() == b2Shape::e_circle)
    return quick_gap(b, xb, a, xa, gap);
  if (a->GetType() != b2Shape::e_circle || b->GetType() != b2Shape::e_polygon) return false;
  const auto* circle = static_cast<const b2CircleShape*>(a);
  const auto* poly = static_cast<const b2PolygonShape*>(b);
  const b2Vec2 c = b2MulT(xb, b2Mul(xa, circle->m_p));
  float separation = -b2_maxFloat;
  for (int32 i = 0; i < poly->m_count; ++i)
    separation = std::max(separation, b2Dot(poly->m_normals[i], c - poly->m_vertices[i]));
  if (separation < -kInside) {
    gap = 0;
    return true;
  }
  const float lower = separation - circle->m_radius - poly->m_radius;
  if (lower < kOverlap) return false;
  gap = lower;
  return true;
}

// The largest separation of two polygons' cores along the face normals of either (in 2D one
// of those separates two convex shapes that are apart): above 0 a lower bound of the distance
// between the cores, below 0 they overlap at least that deep. It stops at the first one above
// `enough`.
float polygon_separation(const b2PolygonShape& a, const b2Transform& xa, const b2PolygonShape& b,
                         const b2Transform& xb, float enough) {
  float largest = -b2_maxFloat;
  for (int pass = 0; pass < 2 && largest <= enough; ++pass) {
    const b2PolygonShape& p = pass == 0 ? a : b;
    const b2PolygonShape& q = pass == 0 ? b : a;
    // q's vertices in p's frame.
    const b2Transform x = b2MulT(pass == 0 ? xa : xb, pass == 0 ? xb : xa);
    b2Vec2 vertices[b2_maxPolygonVertices];
    for (int32 j = 0; j < q.m_count; ++j)
      vertices[j] = b2Mul(x, q.m_vertices[j]);
    for (int32 i = 0; i < p.m_count; ++i) {
      float nearest = b2_maxFloat;
      for (int32 j = 0; j < q.m_count; ++j)
        nearest = std::min(nearest, b2Dot(p.m_normals[i], vertices[j] - p.m_vertices[i]));
      largest = std::max(largest, nearest);
      if (largest > enough) break;
    }
  }
  return largest;
}

// Far above the rounding of b2Distance's result (about a millionth of a metre here): a bound
// that clears a limit by this much decides as the exact distance would.
constexpr float kBoundMargin = 1e-4f;

// A piece of a collider's shape as the trigger pass tests it: a fixture's, or a loose one's
// (Collider::Link::loose), with the box it swept in the step and its collider's filter.
struct Piece {
  const b2Shape* shape;
  b2Body* body;
  const b2AABB* box;
  Collider* collider;
  uint16_t category, mask;
};

// The body's pose when the step began (its rigid body `rb`); and its pose now into `now`
// when asked.
b2Transform step_start_transform(b2Body* body, const Rigidbody* rb, b2Transform* now = nullptr);
b2Transform step_start_transform(b2Body* body) {
  return step_start_transform(body, rigidbody_of(body));
}

Piece piece_of(b2Fixture* f) {
  const b2Filter& filter = f->GetFilterData();
  return {f->GetShape(),       f->GetBody(),
          &f->GetAABB(0),      reinterpret_cast<Collider*>(f->GetUserData().pointer),
          filter.categoryBits, filter.maskBits};
}

bool touching(const Piece& a, const Piece& b) {
  b2Body* ba = a.body;
  b2Body* bb = b.body;
  b2Transform xa, xb;
  const SweepInfo sa = sweep_of(ba, rigidbody_of(ba), &xa);
  const SweepInfo sb = sweep_of(bb, rigidbody_of(bb), &xb);
  if (a.shape->GetType() == b2Shape::e_polygon && b.shape->GetType() == b2Shape::e_polygon) {
    // Two polygons (a beam over a ship's parts, mostly) are told apart or overlapping by their
    // faces where that is clear by a margin, as b2Distance would tell them; else it decides.
    const auto* pa = static_cast<const b2PolygonShape*>(a.shape);
    const auto* pb = static_cast<const b2PolygonShape*>(b.shape);
    const float radii = pa->m_radius + pb->m_radius;
    // Apart now by more than `apart`, they are not touching (nor met during the step, when
    // neither moved); by more than `far`, they did not meet during the step either.
    const float apart = kOverlap + kBoundMargin;
    const bool moved = sa.moved || sb.moved;
    float far = apart;
    if (moved) {
      const b2Vec2 rel = (sa.sweep.c - sa.sweep.c0) - (sb.sweep.c - sb.sweep.c0);
      far = std::max(apart, rel.Length() + turn_bound(*a.box, sa) + turn_bound(*b.box, sb) +
                                b2_linearSlop + kBoundMargin);
    }
    const float separation = polygon_separation(*pa, xa, *pb, xb, far + radii);
    if (separation < -kInside) return true;
    const float lower = separation - radii;
    if (lower >= apart && (!moved || lower > far)) return false;
  }
  b2DistanceInput din;
  din.proxyA.Set(a.shape, 0);
  din.proxyB.Set(b.shape, 0);
  din.transformA = xa;
  din.transformB = xb;
  din.useRadii = true;
  b2DistanceOutput dout;
  if (!quick_gap(a.shape, din.transformA, b.shape, din.transformB, dout.distance)) {
    b2SimplexCache cache;
    cache.count = 0;
    b2Distance(&dout, &cache, &din);
  }
  if (dout.distance < kOverlap) return true;
  if (!sa.moved && !sb.moved) return false;
  // Too far apart now to have met during the step: no need to sweep.
  b2Vec2 rel = (sa.sweep.c - sa.sweep.c0) - (sb.sweep.c - sb.sweep.c0);
  if (dout.distance >
      rel.Length() + turn_bound(*a.box, sa) + turn_bound(*b.box, sb) + b2_linearSlop)
    return false;
  // Not overlapping now: did they meet on the way? (Catches fast shots and thin parts.)
  b2TOIInput in;
  in.proxyA = din.proxyA;
  in.proxyB = din.proxyB;
  in.sweepA = sa.sweep;
  in.sweepB = sb.sweep;
  in.tMax = 1.0f;
  b2TOIOutput out;
  b2TimeOfImpact(&out, &in);
  return out.state == b2TOIOutput::e_touching || out.state == b2TOIOutput::e_overlapped;
}

}  // namespace

void PhysicsWorld::find_and_report_triggers() {
  current_.clear();
  auto consider = [this](const Piece& a, const Piece& b) {
    // The boxes the two shapes swept this step (Box2D keeps them on its proxies) first, and
    // the filters the pieces were given from their colliders.
    if (!b2TestOverlap(*a.box, *b.box)) return;
    if ((a.category & b.mask) == 0 || (b.category & a.mask) == 0) return;
    Collider* ca = a.collider;
    Collider* cb = b.collider;
    if (!ca || !cb || ca == cb) return;
    if (!touching(a, b)) return;
    if (cb->serial() < ca->serial()) std::swap(ca, cb);
    current_.push_back({ca->serial(), cb->serial(), ca, cb});
  };

  // Box2D's broadphase has already paired every trigger with what its swept box reaches
  // (the contact filter kept the pairs it offered). A pair is let go once its boxes in the
  // broadphase part (as Box2D lets a contact go), or its bodies are switched off or none of
  // them moves freely any more (Box2D pairs no others); its fixtures' own boxes lie within
  // those, so that whatever can touch is among the pairs kept.
  forget_gone_fixtures();
  std::sort(offered_.begin(), offered_.end());
  offered_.erase(std::unique(offered_.begin(), offered_.end()), offered_.end());
  merge_scratch_.clear();
  std::set_union(candidates_.begin(), candidates_.end(), offered_.begin(), offered_.end(),
                 std::back_inserter(merge_scratch_));
  offered_.clear();
  std::swap(candidates_, merge_scratch_);
  const b2BroadPhase& broadphase = world_->GetContactManager().m_broadPhase;
  auto proxy_of = [](const b2Fixture* f) {
    // The box is the first member of the fixture's proxy.
    return reinterpret_cast<const b2FixtureProxy*>(&f->GetAABB(0))->proxyId;
  };
  size_t kept = 0;
  for (size_t i = 0; i < candidates_.size(); ++i) {
    const FixturePair p = candidates_[i];
    const b2Body* ba = p.a->GetBody();
    const b2Body* bb = p.b->GetBody();
    if (!ba->IsEnabled() || !bb->IsEnabled() ||
        (ba->GetType() != b2_dynamicBody && bb->GetType() != b2_dynamicBody) ||
        !broadphase.TestOverlap(proxy_of(p.a), proxy_of(p.b)))
      continue;
    candidates_[kept++] = p;
    // In the order Box2D would have made their contact: the older proxy first, then a
    // polygon before a circle.
    b2Fixture* fa = p.a;
    b2Fixture* fb = p.b;
    if (proxy_of(fb) < proxy_of(fa)) std::swap(fa, fb);
    if (fa->GetType() == b2Shape::e_circle && fb->GetType() == b2Shape::e_polygon)
      std::swap(fa, fb);
    consider(piece_of(fa), piece_of(fb));
  }
  candidates_.resize(kept);

  // ...except where no body is dynamic: Box2D pairs a kinematic body with neither fixed nor
  // kinematic ones, so those few are tested here. Usually each kinematic fixture is tested
  // against the fixtures of the fixed colliders and of the other kinematic bodies, as the
  // query of Box2D's tree would find the same ones but a long beam's box walks past every
  // shot in the tree; where those are many, the tree is queried.
  // The kinematic colliders with fixtures (a ship's loose triggers are tested below), body by
  // body (and by age within one).
  std::erase_if(kinematic_colliders_, [](const Collider* c) { return c->link_.fixtures.empty(); });
  std::sort(kinematic_colliders_.begin(), kinematic_colliders_.end(),
            [](const Collider* a, const Collider* b) {
              return a->link_.body != b->link_.body ? a->link_.body < b->link_.body
                                                    : a->serial() < b->serial();
            });
  size_t fixed_fixtures = 0;
  for (Collider* d : static_colliders_)
    fixed_fixtures += d->link_.fixtures.size();
  size_t kinematic_fixtures = 0;
  for (Collider* c : kinematic_colliders_)
    kinematic_fixtures += c->link_.fixtures.size();
  size_t pair_tests = 0;
  for (size_t i = 0, j; i < kinematic_colliders_.size(); i = j) {
    size_t own = 0;
    for (j = i; j < kinematic_colliders_.size() &&
                kinematic_colliders_[j]->link_.body == kinematic_colliders_[i]->link_.body;
         ++j)
      own += kinematic_colliders_[j]->link_.fixtures.size();
    pair_tests += own * (fixed_fixtures + kinematic_fixtures - own);
  }
  const bool query_tree = pair_tests > kMaxPairTests;
  struct Query : b2QueryCallback {
    b2Fixture* self;
    const Collider* me;
    decltype(consider)* test;
    bool ReportFixture(b2Fixture* other) override {
      b2Body* ob = other->GetBody();
      if (ob == self->GetBody() || ob->GetType() == b2_dynamicBody) return true;
      if (!self->IsSensor() && !other->IsSensor()) return true;
      auto* d = reinterpret_cast<Collider*>(other->GetUserData().pointer);
      // Two kinematic bodies are tested once, from the lower serial.
      if (d && ob->GetType() != b2_staticBody && d->serial() < me->serial()) return true;
      (*test)(piece_of(self), piece_of(other));
      return true;
    }
  };
  // The colliders of the body of the one at hand lie in [group_begin, group_end).
  size_t group_begin = 0, group_end = 0;
  for (size_t i = 0; i < kinematic_colliders_.size(); ++i) {
    Collider* c = kinematic_colliders_[i];
    if (i == group_end) {
      group_begin = i;
      while (group_end < kinematic_colliders_.size() &&
             kinematic_colliders_[group_end]->link_.body == c->link_.body)
        ++group_end;
    }
    for (b2Fixture* f : c->link_.fixtures) {
      if (query_tree) {
        Query q;
        q.self = f;
        q.me = c;
        q.test = &consider;
        world_->QueryAABB(&q, f->GetAABB(0));
        continue;
      }
      const bool self_sensor = f->IsSensor();
      for (Collider* d : static_colliders_)
        for (b2Fixture* other : d->link_.fixtures)
          if (self_sensor || other->IsSensor()) consider(piece_of(f), piece_of(other));
      // The other kinematic bodies' colliders; two kinematic bodies once, from the lower
      // serial.
      for (size_t k = 0; k < kinematic_colliders_.size(); ++k) {
        if (k == group_begin) k = group_end;  // its own body's
        if (k == kinematic_colliders_.size()) break;
        Collider* d = kinematic_colliders_[k];
        if (d->serial() < c->serial()) continue;
        for (b2Fixture* other : d->link_.fixtures)
          if (self_sensor || other->IsSensor()) consider(piece_of(f), piece_of(other));
      }
    }
  }

  // Loose triggers (out of Box2D's broadphase): the boxes they swept, as Box2D would have made
  // them; then each loose piece against the pieces of other bodies that it may meet, loose or
  // fixtures in Box2D's tree, found by sweeping their boxes along x, filter by filter.
  loose_entries_.clear();
  loose_filters_.clear();
  uint16_t loose_categories = 0, loose_masks = 0;
  // A body's poses once for its run of colliders (a ship's parts come one after another).
  const b2Body* posed = nullptr;
  b2Transform now, before;
  Motion motion = Motion::kRest;
  for (Collider* c : loose_colliders_) {
    LooseShapes* loose = c->link_.loose.get();
    if (c->link_.body != posed) {
      posed = c->link_.body;
      motion = step_poses(c->link_.body, c->link_.owner, before, now);
    }
    const bool same_turn = motion != Motion::kTurned, at_rest = motion == Motion::kRest;
    const uint16_t category = c->link_.category, mask = c->link_.mask;
    loose_categories |= category;
    loose_masks |= mask;
    const uint32_t filter = uint32_t{category} << 16 | mask;
    const uint32_t place = loose_filters_.place(filter);
    for (LooseShape& piece : loose->pieces) {
      piece.sweep_box(before, now, same_turn, at_rest);
      loose_filters_.grow(place, piece.box);
      loose_entries_.push_back({c, &piece, nullptr, filter, piece.box, place});
    }
  }
  if (!loose_entries_.empty()) {
    // The fixtures that some loose piece may meet, with the boxes Box2D gave them this step.
    for (Collider* c : tree_colliders_) {
      const Collider::Link& l = c->link_;
      if ((l.category & loose_masks) == 0 || (l.mask & loose_categories) == 0) continue;
      const uint32_t filter = uint32_t{l.category} << 16 | l.mask;
      const uint32_t place = loose_filters_.place(filter);
      for (b2Fixture* f : l.fixtures) {
        loose_filters_.grow(place, f->GetAABB(0));
        loose_entries_.push_back({c, nullptr, f, filter, f->GetAABB(0), place});
      }
    }
  }
  // An entry whose box meets none of the bounds of the entries it may pair with (those of the
  // filters that pair with its own) meets none of their boxes either: it is left out of the
  // order and the sweep (most shots, far from the ships).
  leave_out_far_entries();
  auto entry_piece = [](const LooseEntry& e) {
    if (e.fixture) return piece_of(e.fixture);
    Collider* c = e.collider;
    return Piece{e.piece->shape(),  c->link_.body, &e.piece->box, c,
                 c->link_.category, c->link_.mask};
  };
  // A fixture first, as Box2D ordered a pair, then a polygon before a circle.
  auto consider_ordered = [&consider](const Piece& fixture, const Piece& loose) {
    if (fixture.shape->GetType() == b2Shape::e_circle &&
        loose.shape->GetType() == b2Shape::e_polygon)
      consider(loose, fixture);
    else
      consider(fixture, loose);
  };
  // In the order the pieces were tested in when only kinematic bodies kept loose shapes and
  // the dynamic ones' were fixtures: a fixture (or a dynamic body's piece) as a fixture; two
  // kinematic bodies' the lower body first; two dynamic bodies' a polygon before a circle,
  // else the older collider first. Two fixtures are Box2D's to pair.
  // (Their boxes overlap along y.)
  auto consider_pair = [&](const LooseEntry& a, const LooseEntry& b) {
    if (a.fixture && b.fixture) return;
    b2Body* ba = a.collider->link_.body;
    b2Body* bb = b.collider->link_.body;
    if (ba == bb) return;
    const Piece pa = entry_piece(a);
    const Piece pb = entry_piece(b);
    if (a.fixture || b.fixture) {
      if (a.fixture)
        consider_ordered(pa, pb);
      else
        consider_ordered(pb, pa);
      return;
    }
    const bool da = ba->GetType() == b2_dynamicBody;
    const bool db = bb->GetType() == b2_dynamicBody;
    bool a_first;
    if (da != db) {
      if (da)
        consider_ordered(pa, pb);
      else
        consider_ordered(pb, pa);
      return;
    } else if (!da) {
      a_first = ba < bb;
    } else {
      const bool a_polygon = pa.shape->GetType() == b2Shape::e_polygon;
      const bool b_polygon = pb.shape->GetType() == b2Shape::e_polygon;
      a_first = a_polygon != b_polygon ? a_polygon : a.collider->serial() < b.collider->serial();
    }
    if (a_first)
      consider(pa, pb);
    else
      consider(pb, pa);
  };
  // By filter, then by where the box starts (a float's bits made to sort as it does). Which
  // of two equal keys comes first changes nothing: every pair is tested the same way round
  // whichever piece it is found from, and the pairs found are sorted by serials below.
  auto key_of = [](const LooseEntry& e) {
    uint32_t x;
    std::memcpy(&x, &e.box.lowerBound.x, sizeof x);
    x = (x & 0x80000000u) ? ~x : (x | 0x80000000u);
    return uint64_t{e.filter} << 32 | x;
  };
  auto by_key = [](const LooseOrder& a, const LooseOrder& b) { return a.key < b.key; };
  const size_t loose_count = loose_entries_.size();
  if (loose_order_.size() == loose_count) {
    // Most steps the same pieces, moved a little: last step's order sorted again by insertion,
    // which a nearly sorted list makes cheap; one far out of order leaves it to a full sort.
    for (LooseOrder& o : loose_order_) {
      const LooseEntry& e = loose_entries_[o.entry];
      o.key = key_of(e);
      o.box = e.box;
    }
    size_t moves = 0;
    const size_t move_limit = 4 * loose_count + 64;
    for (size_t i = 1; i < loose_count && moves <= move_limit; ++i) {
      const LooseOrder o = loose_order_[i];
      size_t k = i;
      for (; k > 0 && o.key < loose_order_[k - 1].key; --k)
        loose_order_[k] = loose_order_[k - 1];
      loose_order_[k] = o;
      moves += i - k;
    }
    if (moves > move_limit) std::sort(loose_order_.begin(), loose_order_.end(), by_key);
  } else {
    loose_order_.clear();
    for (size_t i = 0; i < loose_count; ++i)
      loose_order_.push_back({key_of(loose_entries_[i]), loose_entries_[i].box, i});
    std::sort(loose_order_.begin(), loose_order_.end(), by_key);
  }
  loose_groups_.clear();
  for (size_t i = 0; i < loose_order_.size(); ++i)
    if (i == 0 || (loose_order_[i].key >> 32) != (loose_order_[i - 1].key >> 32))
      loose_groups_.push_back(i);
  loose_groups_.push_back(loose_order_.size());
  auto entry = [this](size_t i) -> const LooseEntry& {
    return loose_entries_[loose_order_[i].entry];
  };
  auto lower_x = [this](size_t i) { return loose_order_[i].box.lowerBound.x; };
  auto upper_x = [this](size_t i) { return loose_order_[i].box.upperBound.x; };
  // Two pieces whose boxes overlap along x: they are paired when they do along y as well.
  auto meet = [&](size_t i, size_t k) {
    const b2AABB& x = loose_order_[i].box;
    const b2AABB& y = loose_order_[k].box;
    if (y.lowerBound.y > x.upperBound.y || x.lowerBound.y > y.upperBound.y) return;
    consider_pair(entry(i), entry(k));
  };
  for (size_t g = 0; g + 1 < loose_groups_.size(); ++g) {
    const size_t a_begin = loose_groups_[g], a_end = loose_groups_[g + 1];
    const uint32_t fa = static_cast<uint32_t>(loose_order_[a_begin].key >> 32);
    for (size_t h = g; h + 1 < loose_groups_.size(); ++h) {
      const size_t b_begin = loose_groups_[h], b_end = loose_groups_[h + 1];
      const uint32_t fb = static_cast<uint32_t>(loose_order_[b_begin].key >> 32);
      if (((fa >> 16) & fb & 0xFFFF) == 0 || ((fb >> 16) & fa & 0xFFFF) == 0) continue;
      if (g == h) {
        for (size_t i = a_begin; i < a_end; ++i)
          for (size_t k = i + 1; k < a_end && lower_x(k) <= upper_x(i); ++k)
            meet(i, k);
        continue;
      }
      // Two lists along x at once: whichever piece starts first meets those of the other list
      // that start before it ends.
      size_t p = a_begin, q = b_begin;
      while (p < a_end && q < b_end) {
        if (lower_x(p) <= lower_x(q)) {
          for (size_t k = q; k < b_end && lower_x(k) <= upper_x(p); ++k)
            meet(p, k);
          ++p;
        } else {
          for (size_t k = p; k < a_end && lower_x(k) <= upper_x(q); ++k)
            meet(k, q);
          ++q;
        }
      }
    }
  }

  // One report per pair, however many pieces its shapes have.
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
  entered_.clear();
  std::set_difference(current_.begin(), current_.end(), overlaps_.begin(), overlaps_.end(),
                      std::back_inserter(entered_));
  std::swap(overlaps_, current_);

  order_entered();
  for (const TriggerPair& p : entered_) {
    Collider* a = p.a;
    Collider* b = p.b;
    // Also skips a pair that an earlier report ended (a shot spent, a part destroyed).
    if (!effective(*a) || !effective(*b)) continue;
    // The trigger's side hears first.
    if (!a->is_trigger() && b->is_trigger()) std::swap(a, b);
    deliver(*a, *b);
    deliver(*b, *a);
  }
  // A pair whose collider went off (disabled, hidden, destroyed) no longer overlaps, so turning
  // it back on over the same spot reports again.
  std::erase_if(overlaps_,
                [](const TriggerPair& p) { return !effective(*p.a) || !effective(*p.b); });
}

void PhysicsWorld::leave_out_far_entries() {
  LooseFilters& f = loose_filters_;
  if (f.full) return;
  // Each filter's reach: the bounds of those of the filters that pair with it together, and,
  // where there are more than one, each of them.
  for (uint32_t a = 0; a < f.count; ++a) {
    uint64_t pairs = 0;
    b2AABB& reach = f.reach[a];
    reach.lowerBound.Set(b2_maxFloat, b2_maxFloat);
    reach.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
    for (uint32_t b = 0; b < f.count; ++b) {
      const uint32_t fa = f.filter[a], fb = f.filter[b];
      if (((fa >> 16) & fb & 0xFFFF) != 0 && ((fb >> 16) & fa & 0xFFFF) != 0) {
        pairs |= uint64_t{1} << b;
        reach.Combine(f.bounds[b]);
      }
    }
    // One filter: its bounds are the reach.
    f.pairs_with[a] = (pairs & (pairs - 1)) != 0 ? pairs : 0;
  }
  auto meet = [](const b2AABB& a, const b2AABB& b) {
    return a.lowerBound.x <= b.upperBound.x && b.lowerBound.x <= a.upperBound.x &&
           a.lowerBound.y <= b.upperBound.y && b.lowerBound.y <= a.upperBound.y;
  };
  size_t kept = 0;
  for (size_t i = 0; i < loose_entries_.size(); ++i) {
    const LooseEntry& e = loose_entries_[i];
    if (!meet(e.box, f.reach[e.bounds])) continue;
    uint64_t left = f.pairs_with[e.bounds];
    if (left != 0) {
      while (left != 0 && !meet(e.box, f.bounds[std::countr_zero(left)]))
        left &= left - 1;
      if (left == 0) continue;
    }
    if (kept != i) loose_entries_[kept] = e;
    ++kept;
  }
  loose_entries_.resize(kept);
}

void PhysicsWorld::order_entered() {
  // Every trigger in more than one new contact has them nearest its reach first.
  reach_scratch_.clear();
  for (size_t i = 0; i < entered_.size(); ++i) {
    for (Collider* c : {entered_[i].a, entered_[i].b})
      if (c->is_trigger() && c->reports_nearest_first) reach_scratch_.push_back({c, i, 0});
  }
  if (reach_scratch_.size() < 2) return;
  // Stable: the pairs come by serials, so a trigger's contacts stay in that order until their
  // distances part them. (Ties broken by the pair's place, which is what a stable sort keeps,
  // without the buffer std::stable_sort takes every time.)
  std::sort(reach_scratch_.begin(), reach_scratch_.end(), [](const Reach& x, const Reach& y) {
    return x.trigger->serial() != y.trigger->serial() ? x.trigger->serial() < y.trigger->serial()
                                                      : x.pair < y.pair;
  });
  before_scratch_.clear();
  for (size_t i = 0; i < reach_scratch_.size();) {
    size_t end = i + 1;
    while (end < reach_scratch_.size() && reach_scratch_[end].trigger == reach_scratch_[i].trigger)
      ++end;
    if (end - i > 1) {
      Collider& trigger = *reach_scratch_[i].trigger;
      const Vec2 from = reach_at_step_start(trigger);
      for (size_t k = i; k < end; ++k) {
        const TriggerPair& p = entered_[reach_scratch_[k].pair];
        reach_scratch_[k].distance = distance_at_step_start(from, p.a == &trigger ? *p.b : *p.a);
      }
      auto first = reach_scratch_.begin() + static_cast<std::ptrdiff_t>(i);
      auto last = reach_scratch_.begin() + static_cast<std::ptrdiff_t>(end);
      std::sort(first, last, [](const Reach& x, const Reach& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.pair < y.pair;
      });
      for (size_t k = i + 1; k < end; ++k)
        before_scratch_.push_back({reach_scratch_[k - 1].pair, reach_scratch_[k].pair});
    }
    i = end;
  }
  if (before_scratch_.empty()) return;

  // A pair goes once every pair that must come before it has gone; of those free to go, the
  // first by serials. (A pair is in the lists of both its colliders when both are triggers;
  // should those lists ever disagree in a circle, the first by serials breaks it.)
  const size_t n = entered_.size();
  std::vector<size_t>& waits = order_scratch_;
  waits.assign(n, 0);
  for (const auto& [first, then] : before_scratch_)
    ++waits[then];
  std::sort(before_scratch_.begin(), before_scratch_.end());
  // A heap, least first (as a priority queue keeps it, in memory kept from step to step).
  std::vector<size_t>& ready = ready_scratch_;
  ready.clear();
  auto push = [&ready](size_t i) {
    ready.push_back(i);
    std::push_heap(ready.begin(), ready.end(), std::greater<>());
  };
  for (size_t i = 0; i < n; ++i)
    if (waits[i] == 0) push(i);
  std::vector<char>& gone = gone_scratch_;
  gone.assign(n, 0);
  ordered_scratch_.clear();
  size_t oldest_left = 0;
  while (ordered_scratch_.size() < n) {
    size_t next;
    if (!ready.empty()) {
      std::pop_heap(ready.begin(), ready.end(), std::greater<>());
      next = ready.back();
      ready.pop_back();
      if (gone[next]) continue;
    } else {
      while (gone[oldest_left])
        ++oldest_left;
      next = oldest_left;
    }
    gone[next] = 1;
    ordered_scratch_.push_back(entered_[next]);
    auto it = std::lower_bound(before_scratch_.begin(), before_scratch_.end(),
                               std::pair<size_t, size_t>{next, 0});
    for (; it != before_scratch_.end() && it->first == next; ++it)
      if (!gone[it->second] && waits[it->second] > 0 && --waits[it->second] == 0) push(it->second);
  }
  std::swap(entered_, ordered_scratch_);
}

namespace {

b2Transform step_start_transform(b2Body* body, const Rigidbody* rb, b2Transform* now) {
  b2Transform before, xf;
  step_poses(body, rb, before, xf);
  if (now) *now = xf;
  return before;
}

}  // namespace

Vec2 PhysicsWorld::reach_at_step_start(const Collider& c) const {
  const Vec2 local = c.reach_from.value_or(c.offset());
  b2Vec2 point = to_m(c.object()->transform_point(local));
  if (b2Body* body = c.link_.body) {
    // Carried back with its body: a fast shot's reach starts where the shot was.
    const Rigidbody* rb = rigidbody_of(body);
    point = b2Mul(step_start_transform(body, rb), b2MulT(transform_of(body, rb), point));
  }
  return {point.x, point.y};
}

float PhysicsWorld::distance_at_step_start(Vec2 point, const Collider& c) const {
  float nearest = b2_maxFloat;
  b2Body* body = c.link_.body;
  if (!body) return nearest;
  const b2Vec2 p{point.x, point.y};
  b2DistanceInput in;
  in.proxyA.Set(&p, 1, 0);
  in.transformA.SetIdentity();
  in.transformB = step_start_transform(body);
  in.useRadii = true;
  auto measure = [&](const b2Shape* shape) {
    in.proxyB.Set(shape, 0);
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    nearest = std::min(nearest, out.distance);
  };
  for (b2Fixture* f : c.link_.fixtures)
    measure(f->GetShape());
  if (const LooseShapes* loose = c.link_.loose.get())
    for (const LooseShape& piece : loose->pieces)
      measure(piece.shape());
  return nearest;
}

void PhysicsWorld::deliver(Collider& self, Collider& other) {
  // The components as they are now: one added or removed by a report changes no one's turn.
  std::vector<Component*> comps = std::move(deliver_scratch_);
  comps.clear();
  for (auto& comp : self.object()->components())
    comps.push_back(comp.get());
  for (Component* comp : comps) {
    if (!effective(self) || !effective(other)) break;
    if (comp->destroyed()) continue;
    Scene::guarded(*comp, "on_trigger_enter", [&] { comp->on_trigger_enter(other); });
  }
  deliver_scratch_ = std::move(comps);
}

}  // namespace engine

#if defined(__linux__) || defined(__APPLE__)
// Box2D times the phases of every step, and of every island (each free shot is one), into a
// profile that nothing here reads: seven clock readings an island, a sixth of a busy fight's
// time on a machine whose clock is slow to read. Its profiling timer is Box2D's own to
// replace: the shared library calls it through the program, which answers with no clock.
// (Box2D built without a clock, as for the browser, has these as its own no-ops already.)
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
  return 0.0f;
}
#endif
