#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/small_blocks.h"

namespace engine {

class PhysicsWorld;

// What lives with a scene and steps with it after the per-frame steps: its physics world
// (engine/physics), which the scene makes on first use and keeps out of core this way.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void advance(float dt) = 0;
};

// A scene owns a tree of objects, its timed calls and its physics world. Built by the function
// registered with the runtime, replaced whole on a scene change.
class Scene {
 public:
  explicit Scene(std::string name = "");
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  // The invisible root; top-level objects are its children.
  Object& root() { return *root_; }
  // Anywhere in the scene, depth first; inactive objects included.
  Object* find(std::string_view name) const;
  Object* find_with_tag(std::string_view tag) const;

  Object* create_object(std::string name, Object* parent = nullptr);
  // An interface object: it carries a rectangle.
  Object* create_ui_object(std::string name, Object* parent = nullptr);
  // A copy of the template's subtree with its components, at a world position and rotation
  // (the template's local scale is kept). References into the copied subtree are remapped.
  Object* instantiate(const Object& tmpl, Vec2 position, float rotation_deg,
                      Object* parent = nullptr);
  // The same, keeping the template's local position and rotation under the new parent.
  Object* instantiate(const Object& tmpl, Object* parent = nullptr);
  // At the end of this frame, or as a timed destruction after `delay` seconds.
  void destroy(Object* object, float delay = 0);
  // Room for `count` timed calls waiting at once, made now: a scene that knows how many it
  // keeps going (a fight's guns) schedules them without allocating.
  void reserve_timed_calls(size_t count);

  Camera& camera() { return camera_; }
  const Camera& camera() const { return camera_; }
  // Made on first use; defined by the physics module.
  PhysicsWorld& physics();
  bool has_physics() const { return physics_ != nullptr; }

  // The frame steps, in the order the runtime runs them.
  void run_starts();
  void run_updates();
  void run_physics(float dt);
  void run_timed_calls();
  void run_destruction();
  // Binds the scene fields (SceneRef) of every component by object name; the runtime does
  // this when a scene's build has returned.
  void bind_scene_refs();
  // Every component of the scene, in creation order.
  const std::vector<Component*>& components() const { return components_; }
  // Every object goes, with its destroy steps (a scene change or the end of the runtime).
  void tear_down();

  // Runs one step of a component; an exception is logged and the frame goes on.
  template <class F>
  static void guarded(Component& c, const char* step, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      report_exception(c, step, e.what());
    } catch (...) {
      report_exception(c, step, "unknown exception");
    }
  }

  size_t object_count() const { return objects_.size(); }
  double clock() const { return clock_; }
  // The scene's own time, which timed calls follow; it stands while the scene is paused.
  void advance_clock(double dt) {
    if (!paused_) clock_ += dt;
  }

  // A paused scene stands still: no per-frame steps (but for components that run while
  // paused), no physics, its clock and so its timed calls and timed destructions wait. Start
  // steps, destruction, input and the interface's pointer events go on. A pause asked for
  // during a frame holds from the next step on.
  void set_paused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }

 private:
  friend class Object;
  friend class Component;

  struct TimedCall {
    std::shared_ptr<detail::RefTarget> target;  // component, or object for a destruction
    // Its place in the component's list of operations (which only grows); kNoOperation:
    // destroy the object.
    int operation = kNoOperation;
    float interval = 0;
    bool repeating = false;
  };
  static constexpr int kNoOperation = -1;
  using TimerKey = std::pair<double, uint64_t>;  // due time, scheduling order

  static void report_exception(Component& c, const char* step, const char* what);
  Object* new_object(std::string name, Object* parent);
  void register_component(Component& c);
  void schedule(Component& c, std::string_view name, float delay, float interval, bool repeating);
  void cancel(Component& c, std::string_view name, bool all);
  // What a clone works with, kept from one clone to the next (one set for each clone under
  // way, should a clone's set-up make another).
  struct CloneWork {
    detail::CloneMap map;
    std::vector<std::pair<const Object*, Object*>> objects;
    std::vector<Component*> made;
  };
  Object* clone_objects(const Object& src, Object* parent, CloneWork& work);
  Object* clone_with_components(const Object& tmpl, Object* parent,
                                const std::function<void(Object&)>& place);
  void destroy_now(Object* o);
  // Runs the destroy step of every component of what `collect` puts in `going`, until no step
  // adds more; `going` is left holding what goes.
  void run_destroy_steps(const std::function<void(std::vector<Object*>&)>& collect,
                         std::vector<Object*>& going);

  std::string name_;
  std::unique_ptr<Object> root_;
  // Every object but the root, each knowing its place here (Object::slot_): one goes by
  // taking the last one's place. They live in blocks of the scene's own (a place freed is
  // taken by the next object made), which go with the scene at once.
  std::vector<Object*> objects_;
  struct ObjectBlock;
  std::vector<std::unique_ptr<ObjectBlock>> object_blocks_;
  std::vector<void*> free_object_places_;
  void* object_place();
  void delete_object(Object* o);
  void delete_all_objects();
  std::vector<std::unique_ptr<CloneWork>> clone_work_;
  size_t clones_under_way_ = 0;
  std::vector<Component*> components_;  // creation order
  // Those of them started that may have an update step (creation order): each joins once
  // started, those without one leave after their first frame, destroyed ones at the end of
  // theirs.
  std::vector<Component*> updaters_;
  std::vector<Component*> started_now_;  // the start pass's, joining the updaters after it
  std::vector<Component*> pending_starts_;
  // What the start pass saw when it began (objects' states, switches, components made):
  // while none of it moved, the components still waiting cannot start.
  struct StartsKey {
    uint64_t objects = ~uint64_t{0}, switches = 0, made = 0;
    bool operator==(const StartsKey&) const = default;
  };
  StartsKey starts_key_;
  std::vector<Object*> to_destroy_;
  // The end-of-frame destruction's working lists.
  std::vector<Object*> destroy_batch_, destroy_going_, destroy_parents_;
  std::vector<Component*> told_;  // the components whose destroy step ran in this pass
  using Timers = std::map<TimerKey, TimedCall, std::less<TimerKey>,
                          detail::SmallBlockAllocator<std::pair<const TimerKey, TimedCall>>>;
  Timers timers_;
  // Timed calls that ran or were cancelled, kept for the next ones: a call is scheduled into
  // one of them rather than into a new entry (a fight schedules a call at every beam's flash).
  std::vector<Timers::node_type> spare_timers_;
  void add_timer(TimerKey key, const std::shared_ptr<detail::RefTarget>& target, int operation,
                 float interval, bool repeating);
  void retire_timer(Timers::node_type node);
  uint64_t timer_seq_ = 0;
  double clock_ = 0;
  Camera camera_;
  std::unique_ptr<SceneSystem> physics_;
  bool tearing_down_ = false;
  bool paused_ = false;
};

}  // namespace engine
