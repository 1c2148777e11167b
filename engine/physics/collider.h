#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody;
// Pieces of shape kept out of Box2D (engine/physics/loose_shape.h), and their deleter.
struct LooseShapes;
struct LooseShapesDeleter {
  void operator()(LooseShapes* shapes) const;
};

// A piece of collision shape in the body's frame, in metres: a circle, or a convex polygon of
// at most kMaxPoints corners, counter-clockwise (the first `count` of `points`), held in
// place so that building a shape again makes nothing new.
struct ShapePiece {
  static constexpr size_t kMaxPoints = 8;
  bool circle = false;
  Vec2 center;
  float radius = 0;
  std::array<Vec2, kMaxPoints> points{};
  size_t count = 0;
};

// Common base of the colliders. A solid collider collides; a trigger reports contacts (to every
// component of both objects) and lets things pass. Disabled, or on an inactive object, it does
// neither. What describes it is set through its setters, which tell the physics to look at it
// again at the next step (an unchanged collider is not compared with what it was).
class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& o);
  ~Collider() override;

  bool is_trigger() const { return is_trigger_; }
  void set_trigger(bool trigger) {
    is_trigger_ = trigger;
    changed();
  }
  // In the object's local units.
  Vec2 offset() const { return offset_; }
  void set_offset(Vec2 offset) {
    offset_ = offset;
    changed();
  }
  // Where this collider's reach starts, in the object's local units: of the contacts that begin
  // in one step, it hears the one nearest this point (as it stood when the step began) first.
  // Unset, its shape's centre (`offset`). A beam sets the end at its gun, so that it meets what
  // stands in front of it before what lies behind.
  std::optional<Vec2> reach_from;
  // Whether that order holds for this trigger's contacts at all. Off for a trigger that only
  // stands in the way (a ship's part moved by hand): what meets it orders the contacts.
  bool reports_nearest_first = true;
  // Collision filtering, as bits: two colliders meet (collide, or report a trigger contact)
  // only when each one's category is in the other's mask. By default everything meets
  // everything. Changes apply at the next physics step.
  static constexpr uint16_t kDefaultCategory = 0x0001;
  static constexpr uint16_t kAllCategories = 0xFFFF;
  uint16_t category() const { return category_; }
  void set_category(uint16_t category) {
    category_ = category;
    changed();
  }
  uint16_t mask() const { return mask_; }
  void set_mask(uint16_t mask) {
    mask_ = mask;
    changed();
  }
  // Whether this collider and `other` pass each other's filters.
  bool meets(const Collider& other) const {
    return (category_ & other.mask_) != 0 && (other.category_ & mask_) != 0;
  }

  // The body it belongs to: its object's, or the nearest ancestor's; null for a fixed collider.
  Rigidbody* attached_rigidbody() const;

  // Maps the object's local units to the body's frame in metres (an affine map).
  struct Mapper {
    Vec2 origin, ex, ey;
    float radius_scale = 1;  // local units -> metres for radii (the larger scale)
    Vec2 operator()(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
  };
  virtual void make_shapes(const Mapper& m, std::vector<ShapePiece>& out) const = 0;
  // Numbers that describe the shape; a change rebuilds it.
  virtual void signature(std::vector<float>& out) const = 0;
  // Whether `signature` would give `numbers` now (the physics asks after a setter's call).
  virtual bool signature_is(const std::vector<float>& numbers) const;

 protected:
  void on_attached() override;
  void on_detached() override;
  // For the setters of the shapes: the physics looks at the collider again at the next step.
  void changed() { ++changes_; }

 private:
  friend class PhysicsWorld;
  struct Link {
    // What every step's sync reads first, side by side. What the last sync made of it
    // (whether it was in effect, and the step's lists it went into) and what that rested on:
    // its object's state stamp (none: nothing settled) and its own switch; in effect, the
    // world's count of bodies and colliders come, gone or switched, and its body's changes
    // and loose flag. While these stand and it stands where it was on its body, the next sync
    // takes the same lists again and looks no further.
    uint64_t settled_state = 0;
    uint64_t settled_structure = 0;
    // The transform clock when the pose below was last read (Object::moved_since).
    uint64_t synced_at = 0;
    // The body found above the object, looked for again when the hierarchy or the bodies
    // change.
    Rigidbody* found_owner = nullptr;
    uint32_t settled_body_changes = 0;
    // The collider's count of setter calls when its shape, kind and filter were last taken.
    uint32_t changes_seen = 0;
    // Whether the room for its shapes was made (PhysicsWorld::prepare).
    bool prepared = false;
    bool settled_on = false;
    bool settled_effective = false;
    bool settled_loose_triggers = false;
    uint8_t settled_lists = 0;
    std::vector<b2Fixture*> fixtures;
    b2Body* body = nullptr;        // the body the fixtures are on
    b2Body* fixed_body = nullptr;  // own static body when no rigid body owns it
    Rigidbody* owner = nullptr;    // while the fixtures are built on its body
    size_t owner_index = 0;        // in the owner's list of colliders
    Vec2 fixed_position;           // pose given to the fixed body
    float fixed_rotation = 0;
    bool built = false;
    Vec2 rel_position;
    float rel_rotation = 0;
    Vec2 scale;
    bool trigger = false;
    uint16_t category = kDefaultCategory;
    uint16_t mask = kAllCategories;
    std::vector<float> signature;
    Vec2 frame_scale;
    uint64_t found_generation = ~uint64_t{0};
    // A trigger on a kinematic body is kept out of Box2D's broadphase, where each piece of a
    // ship that sways would be moved and paired again on every step: its shapes are kept
    // here, and the trigger pass looks for what they reach itself.
    std::unique_ptr<LooseShapes, LooseShapesDeleter> loose;
    // The list of the last loose shapes let go, kept for the next build (a beam lit again).
    std::unique_ptr<LooseShapes, LooseShapesDeleter> spare_loose;
    Link() = default;
    Link(const Link&) {}
    Link& operator=(const Link&) { return *this; }
  };
  // Beside the switch and the link, which the sync reads with it.
  uint32_t changes_ = 0;
  Link link_;
  size_t index_ = 0;
  bool is_trigger_ = false;
  Vec2 offset_;
  uint16_t category_ = kDefaultCategory;
  uint16_t mask_ = kAllCategories;
};

}  // namespace engine
