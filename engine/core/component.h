#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/small_blocks.h"

namespace engine {

class Object;
class Scene;
class Collider;

// Base of everything that can sit on an object. Game components derive from ComponentOf<T>,
// which clones them with T's copy constructor.
class Component {
 public:
  Component();
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  // Components are made and dropped by the hundred as scenes are built and torn down: their
  // memory comes from blocks kept by size (detail::SmallBlocks).
  static void* operator new(std::size_t size) { return detail::SmallBlocks::take(size); }
  static void operator delete(void* p, std::size_t size) noexcept {
    detail::SmallBlocks::give_back(p, size);
  }
  static void* operator new(std::size_t size, std::align_val_t align) {
    return ::operator new(size, align);
  }
  static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept {
    ::operator delete(p, align);
  }

  // Set-up, on creation (add_component) and on cloning, once the whole clone is built.
  virtual void awake() {}
  // Once, before the component's first frame step, when its object is active and it is enabled.
  virtual void start() {}
  // Every frame (frame time through Time::delta()). (This one, which does nothing, tells the
  // scene so: a component without an update step of its own is no longer visited.)
  virtual void update() {
    updates_nothing_ = true;
    idle_met_ = true;
  }
  // Whether update() goes on while the scene is paused (the controls of a pause, say).
  virtual bool runs_while_paused() const { return false; }
  // Another collider entered a trigger of this object, or this object's collider entered
  // another object's trigger.
  virtual void on_trigger_enter(Collider& other) { (void)other; }
  // When the object goes (end of frame, or with its scene).
  virtual void on_destroy() {}
  // Call v(field) for every Ref<> field, so that clones point into their own copy.
  virtual void visit_refs(RefVisitor& v) { (void)v; }

  // A fresh copy, not attached to any object.
  virtual std::unique_ptr<Component> clone() const = 0;

  Object* object() const { return object_; }
  Scene& scene() const;
  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool active_and_enabled() const;
  bool started() const { return started_; }
  // Destroyed with its object (the object is still there until the end of the frame).
  bool destroyed() const { return destroyed_; }

  // Timed calls by operation name. Register operations in the constructor; the names travel with
  // copies because the functions take the component they run on.
  template <class C>
  void operation(std::string name, void (C::*fn)()) {
    static_assert(std::is_base_of_v<Component, C>);
    add_operation(std::move(name), [fn](Component& self) { (static_cast<C&>(self).*fn)(); });
  }
  bool has_operation(std::string_view name) const;
  // Runs the named operation now; false (and an error line) if there is none.
  bool call_operation(std::string_view name);
  // Once, when more than `delay` seconds of frame time have passed.
  void invoke(std::string_view name, float delay);
  // First after `first_delay`, then every `interval` seconds.
  void invoke_repeating(std::string_view name, float first_delay, float interval);
  void cancel_invoke(std::string_view name);
  void cancel_invoke();
  bool is_invoking(std::string_view name) const;

  const std::shared_ptr<detail::RefTarget>& ref_target() const { return target_; }

  // A field that names an object of the scene (a SceneRef, engine/core/scene_ref.h), kept as
  // its place in the component so that a copy's list names the copy's own fields.
  struct SceneRefField {
    std::ptrdiff_t offset;
    const char* object_name;
    bool (*bind)(void* field, Object& named);  // false when the object lacks what it needs
    bool (*bound)(const void* field);
  };
  const std::vector<SceneRefField>& scene_ref_fields() const { return scene_refs_; }
  void add_scene_ref_field(const SceneRefField& field) { scene_refs_.push_back(field); }
  // Points every unbound scene field at the first object of the scene with its name (or that
  // object's component of the field's type); a name that finds nothing is misuse.
  void bind_scene_refs();
  // Whether every scene field is bound; names the first that is not.
  bool scene_refs_bound(std::string* first_unbound = nullptr) const;
  // Creation order within the scene; update steps run in this order.
  uint64_t serial() const { return serial_; }

 protected:
  // Engine hooks (physics keeps its bodies this way); game components use awake/on_destroy.
  virtual void on_attached() {}
  virtual void on_detached() {}
  virtual void on_enabled_changed() {}

 private:
  friend class Object;
  friend class Scene;
  void add_operation(std::string name, std::function<void(Component&)> fn);

  struct Operation {
    std::string name;
    std::function<void(Component&)> fn;
    // Timed calls of it waiting in the scene (is_invoking asks this, not the scene's list).
    int pending = 0;
  };
  Operation* find_operation(std::string_view name);
  // Runs the operation at `index` of the list (a timed call's, which knows its place).
  void call_operation_at(size_t index);
  const Operation* find_operation(std::string_view name) const;
  Object* object_ = nullptr;
  std::shared_ptr<detail::RefTarget> target_;
  std::vector<Operation> operations_;
  std::vector<SceneRefField> scene_refs_;
  uint64_t serial_ = 0;
  bool enabled_ = true;
  bool started_ = false;
  bool destroyed_ = false;
  bool updates_nothing_ = false;
  bool destroy_told_ = false;  // its destroy step has run in this destruction pass
  // Set by an update step that does nothing (the scene's update pass then drops those).
  static inline bool idle_met_ = false;
  // Counts the switches on or off of components not yet started (the scene's start pass
  // looks again).
  static inline uint64_t enabled_changes_ = 0;
};

// Cloning by copy constructor: `class Gun : public engine::ComponentOf<Gun> { ... };`
template <class T, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
};

}  // namespace engine
