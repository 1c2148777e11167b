#pragma once

#include <box2d/b2_collision.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Scene;
class Object;
class Rigidbody;
class Collider;
class Component;
struct LooseShape;

// A scene's physics: Box2D underneath, in metres, with world units of logical pixels above.
//
// Scale and step. Parts are 80-100 px, ships up to about 1000 px, shots fly at several hundred
// to a few thousand px/s. At 100 px per metre a part is about 1 m, where Box2D is tuned (0.1 to
// 10 m), and a 3000 px/s shot is 30 m/s, far below Box2D's cap of 2 m per step (120 m/s at
// 60 steps a second). The step is 1/60 s so that a 60 Hz frame runs exactly one step: no
// stutter between drawn frames and physics, and headless runs at 1/60 s frames are exact.
// (Box2D caps motion at 2 m per step, so nothing goes faster than 12000 px/s.) A push "for one
// step" of F gives F / 60 / mass px/s: a gun's 5 x 1920 x 6 on a shot of mass 1 is 960 px/s.
// Trigger contacts do not rely on Box2D's sensor overlap alone, which has no continuous
// collision and lags a step: Box2D's broadphase pairs each trigger with what its swept box
// reaches, and after the step the motion of each such pair is swept (time of impact), so a
// shot of any speed reports entering a part it crossed within one step. A trigger that meets
// several colliders in one step (a fast shot, a long beam switched on) has them reported
// nearest first, not in the order they were made, so that what it does to the first (spent
// on it, say) decides whether the ones behind are touched at all.
class PhysicsWorld : public SceneSystem {
 public:
  static constexpr float kStep = Time::kFixedStep;
  static constexpr float kPixelsPerMeter = 100.0f;
  // After a long stall the world does not try to catch up more than this in one frame.
  static constexpr int kMaxStepsPerFrame = 30;

  explicit PhysicsWorld(Scene& scene);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld();

  // Runs the fixed steps that fall within dt, each followed by its trigger reports.
  void advance(float dt) override;
  // One fixed step now.
  void step();
  long step_count() const { return steps_; }

  // World units (px) per second squared; Box2D's usual 9.81 downwards, in pixels, so that a
  // gravity scale reads as it does in other 2D engines.
  Vec2 gravity() const { return gravity_; }
  void set_gravity(Vec2 g);

  // Trigger pairs overlapping after the last step (tests and debugging).
  size_t overlap_count() const { return overlaps_.size(); }

  b2World& box2d() { return *world_; }

  // Called by the components.
  void add(Rigidbody& rb);
  void remove(Rigidbody& rb);
  void add(Collider& c);
  void remove(Collider& c);
  // A body was switched on or off: colliders look again for the body they belong to.
  void bodies_changed() { ++structure_; }

 private:
  void sync_bodies();
  void sync_colliders();
  void write_back();
  void find_and_report_triggers();
  // Leaves out the loose entries whose boxes meet none of the bounds of the entries whose
  // filters pair with theirs.
  void leave_out_far_entries();
  void order_entered();
  void deliver(Collider& self, Collider& other);
  // In metres, as things stood when the step began: where the collider's reach starts, and
  // how far a point is from a collider's shape.
  Vec2 reach_at_step_start(const Collider& c) const;
  float distance_at_step_start(Vec2 point, const Collider& c) const;
  void ensure_body(Rigidbody& rb);
  // A dynamic body with nothing in Box2D but its motion (its triggers loose, no fixtures, no
  // joints) is one island of its own for Box2D, solved one by one: it is kept asleep there
  // and moved by the step itself, as Box2D would move it.
  void set_free(Rigidbody& rb, bool free);
  // Moves this step's free bodies. The pose each moves to is held by the body
  // (Rigidbody::held_pose), but for the first one's, which goes to Box2D.
  void move_free();
  // Gives Box2D the pose held for the body, before anything there reads or moves it.
  static void hand_over(Rigidbody& rb);
  void apply_mass(Rigidbody& rb);
  // Room in the step's lists for a world of this many colliders.
  void make_room(size_t colliders);
  void drop_fixtures(Collider& c);
  // Lets a collider's loose shapes go, keeping their list for its next build.
  static void set_aside_loose(Collider& c);
  void build_fixtures(Collider& c, b2Body* body, const Object& frame);
  // Makes room for what building a collider's shapes keeps, when it is first seen (with its
  // scene, mostly) rather than when it is first switched on (a beam lit the first time).
  void prepare(Collider& c);

  std::unique_ptr<b2World> world_;
  struct Filter;
  std::unique_ptr<Filter> filter_;
  struct Goodbyes;
  std::unique_ptr<Goodbyes> goodbyes_;
  // Trigger pairs are not Box2D contacts (whose own sensor test each step nothing reads):
  // its broadphase offers every pair whose boxes come to overlap to the contact filter, which
  // keeps them here, and a pair is kept while the two boxes overlap. Fixtures by address,
  // lower first, ordered.
  struct FixturePair {
    b2Fixture* a;
    b2Fixture* b;
    bool operator<(const FixturePair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const FixturePair& o) const { return a == o.a && b == o.b; }
  };
  std::vector<FixturePair> candidates_;
  std::vector<FixturePair> offered_;  // by the filter since the last trigger pass
  std::vector<FixturePair> merge_scratch_;
  // Fixtures destroyed since their pairs were last let go (before any fixture is made,
  // which may take a destroyed one's memory, and before the trigger pass).
  std::vector<b2Fixture*> gone_fixtures_;
  void forget_gone_fixtures();
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;
  // A trigger pair by collider serials, lower first; ordered and compared by serials.
  struct TriggerPair {
    uint64_t first, second;
    Collider* a;  // valid during the step that found the pair
    Collider* b;
    bool operator<(const TriggerPair& o) const {
      return first != o.first ? first < o.first : second < o.second;
    }
    bool operator==(const TriggerPair& o) const { return first == o.first && second == o.second; }
  };
  // Pairs overlapping after the last step; the step's scratch lists, kept to reuse memory.
  std::vector<TriggerPair> overlaps_;
  std::vector<TriggerPair> current_;
  std::vector<TriggerPair> entered_;
  // Scratch of order_entered(), kept to reuse memory.
  struct Reach {
    Collider* trigger;
    size_t pair;     // in entered_
    float distance;  // from the trigger's reach
  };
  std::vector<Reach> reach_scratch_;
  std::vector<std::pair<size_t, size_t>> before_scratch_;
  std::vector<size_t> order_scratch_;
  std::vector<TriggerPair> ordered_scratch_;
  std::vector<size_t> ready_scratch_;  // a heap, least first
  std::vector<char> gone_scratch_;
  // Colliders on kinematic bodies, and the fixed ones (no body or a static one), which
  // Box2D does not pair with them.
  std::vector<Collider*> kinematic_colliders_;
  std::vector<Collider*> static_colliders_;
  // Colliders whose shapes are loose (Collider::Link::loose), and their pieces (scratch of
  // the trigger pass).
  std::vector<Collider*> loose_colliders_;
  // The colliders with fixtures on enabled bodies (in Box2D's tree).
  std::vector<Collider*> tree_colliders_;
  // A loose piece, or a fixture that a loose piece may meet.
  struct LooseEntry {
    Collider* collider;
    LooseShape* piece;
    b2Fixture* fixture;
    uint32_t filter;  // category above mask
    b2AABB box;       // the box it swept in the step
    uint32_t bounds;  // its filter's place in loose_filters_
  };
  std::vector<LooseEntry> loose_entries_;
  // The filters of the step's loose entries (a few), the bounds of each one's boxes, and the
  // filters that pair with each (a bit each, by place).
  struct LooseFilters {
    static constexpr uint32_t kMax = 64;
    uint32_t count = 0, last = 0;
    bool full = false;  // more than kMax met: none is left out
    uint32_t filter[kMax];
    b2AABB bounds[kMax + 1];  // the last one for the filters past kMax
    // Where more than one filter pairs with it, those filters; and the bounds of them all.
    uint64_t pairs_with[kMax];
    b2AABB reach[kMax];
    void clear() {
      count = last = 0;
      full = false;
    }
    // The place of filter `f`, new ones added with empty bounds.
    uint32_t place(uint32_t f) {
      if (last < count && filter[last] == f) return last;
      uint32_t p = 0;
      while (p < count && filter[p] != f)
        ++p;
      if (p == count) {
        if (count == kMax) {
          full = true;
          return kMax;
        }
        filter[p] = f;
        bounds[p].lowerBound.Set(b2_maxFloat, b2_maxFloat);
        bounds[p].upperBound.Set(-b2_maxFloat, -b2_maxFloat);
        ++count;
      }
      return last = p;
    }
    void grow(uint32_t p, const b2AABB& box) {
      b2AABB& x = bounds[p];
      x.lowerBound.x = std::min(x.lowerBound.x, box.lowerBound.x);
      x.lowerBound.y = std::min(x.lowerBound.y, box.lowerBound.y);
      x.upperBound.x = std::max(x.upperBound.x, box.upperBound.x);
      x.upperBound.y = std::max(x.upperBound.y, box.upperBound.y);
    }
  };
  LooseFilters loose_filters_;
  // An entry's place along x: its filter and where its box starts, the box itself (kept here
  // for the sweep), and the entry.
  struct LooseOrder {
    uint64_t key;
    b2AABB box;
    size_t entry;
  };
  std::vector<LooseOrder> loose_order_;
  // Where each filter's run of loose_entries_ starts, and their end.
  std::vector<size_t> loose_groups_;
  std::vector<Component*> deliver_scratch_;
  // Kinematic bodies carried by velocity to where code put them during this step.
  std::vector<Rigidbody*> driven_;
  std::vector<Rigidbody*> free_bodies_;  // this step's (scratch)
  std::vector<float> signature_scratch_;
  // The pieces of the shape being built (build_fixtures), kept to reuse memory.
  std::vector<ShapePiece> pieces_scratch_;
  // Bumped when bodies or colliders come, go or are switched; with the objects' hierarchy
  // changes it tells when the colliders' bodies and the write-back order are out of date.
  uint64_t structure_ = 0;
  // The number of colliders the step's lists have room for (make_room).
  size_t room_for_ = 0;
  // Counts the changes of gravity (what the bodies moved by the step itself keep of it).
  uint32_t gravity_changes_ = 0;
  // Whether some body's mass is to be worked out again (Rigidbody::mass_dirty_).
  bool masses_dirty_ = true;
  uint64_t generation() const;
  // Bodies parents first (then in the order they came), rebuilt when the generation moves.
  struct WriteBack {
    int depth;
    size_t index;
    Rigidbody* rb;
  };
  std::vector<WriteBack> write_order_;
  uint64_t write_order_generation_ = ~uint64_t{0};
  uint64_t write_order_structure_ = ~uint64_t{0};
  Vec2 gravity_{0, -9.81f};
  double accumulator_ = 0;
  long steps_ = 0;
};

}  // namespace engine
