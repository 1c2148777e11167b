#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/rect_transform.h"
#include "engine/core/ref.h"

namespace engine {

class Scene;

namespace detail {

// Whether a component is a T: dynamic_cast once for each component type met, remembered by
// its type's identity, so that looking a component up costs a few pointer comparisons.
// The answers last given sit in a small table by the type's address, so that the usual
// question (the same few types asked again and again) reads one entry.
template <class T>
struct ComponentCast {
  static T* cast(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
      const std::type_info* type = &typeid(*c);
      if (type == &typeid(T)) return static_cast<T*>(c);
      Recent& recent =
          recent_[(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * kSpread) >>
                  kShift];
      if (recent.type == type) return recent.is_t ? static_cast<T*>(c) : nullptr;
      bool is_t = false;
      bool found = false;
      for (const auto& [known, known_is_t] : known_) {
        if (known == type) {
          is_t = known_is_t;
          found = true;
          break;
        }
      }
      if (!found) {
        is_t = dynamic_cast<T*>(c) != nullptr;
        known_.emplace_back(type, is_t);
      }
      recent = {type, is_t};
      return is_t ? static_cast<T*>(c) : nullptr;
    } else {
      return dynamic_cast<T*>(c);  // an interface beside Component (a pointer handler)
    }
  }
  struct Recent {
    const std::type_info* type = nullptr;
    bool is_t = false;
  };
  static constexpr std::size_t kRecent = 32;
  // Spreads the addresses over the table by the top bits of their 64-bit product with this
  // (64 bits also where addresses have 32, as in the web build).
  static constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15u;
  static constexpr int kShift = 64 - 5;
  static inline Recent recent_[kRecent];
  static inline std::vector<std::pair<const std::type_info*, bool>> known_;
};

}  // namespace detail

// A node of a scene's tree. The scene owns it; hold Object* for the current operation only and
// Ref<Object> across frames.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  const std::string& name() const { return name_; }
  // Within the room the name has, a rename makes nothing new (an effect lent from a pool).
  void set_name(std::string_view name) { name_.assign(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool compare_tag(std::string_view tag) const { return tag_ == tag; }

  bool active_self() const { return active_; }
  bool active_in_hierarchy() const {
    if (state_checked_ < state_at_) refresh_state();
    return active_in_hierarchy_;
  }
  void set_active(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (active) ++activations_;
    state_changed();
  }
  // Destroy was asked for it or for a parent: it goes at the end of the frame, unless it is
  // moved out from under that parent first.
  bool destroy_requested() const {
    if (state_checked_ < state_at_) refresh_state();
    return destroy_requested_above_;
  }

  // Null for a top-level object.
  Object* parent() const { return parent_ && !parent_->is_scene_root_ ? parent_ : nullptr; }
  // Null makes it top-level. keep_world keeps its world position, rotation and scale.
  // Refused (with an error line) when it would make a cycle.
  void set_parent(Object* parent, bool keep_world = true);
  const std::vector<Object*>& children() const { return children_; }
  // Room for n children, so that objects put under it later (effects lent from a pool) make
  // its list no longer.
  void reserve_children(size_t n) { children_.reserve(n); }
  int child_count() const { return static_cast<int>(children_.size()); }
  Object* child(int i) const;
  int sibling_index() const;
  void set_sibling_index(int index);
  // Direct children only; the first match in order wins.
  Object* find_child(std::string_view name) const;
  // Whole subtree below this object, depth first.
  Object* find_descendant(std::string_view name) const;
  bool is_descendant_of(const Object* other) const;

  // Transform. Rotation in degrees, counter-clockwise positive; world values go through the
  // parents.
  Vec2 local_position() const;
  void set_local_position(Vec2 p);
  Vec2 position() const;
  void set_position(Vec2 p);
  float local_rotation() const { return local_rotation_; }
  void set_local_rotation(float degrees) {
    local_rotation_ = degrees;
    moved_at_ = ++transform_clock_;
  }
  float rotation() const;
  void set_rotation(float degrees);
  Vec2 local_scale() const { return local_scale_; }
  void set_local_scale(Vec2 s);
  Vec2 lossy_scale() const;
  Vec2 up() const;
  Vec2 right() const;
  // From this object's local space to the world and back.
  Vec2 transform_point(Vec2 local) const;
  Vec2 inverse_transform_point(Vec2 world) const;
  Vec2 transform_direction(Vec2 local) const;
  void rotate(float degrees) {
    local_rotation_ += degrees;
    moved_at_ = ++transform_clock_;
  }

  // Change stamps of the transform, for caches of what an object's pose was (the physics'
  // bodies and colliders): a clock that every change of a local position, rotation, scale or
  // parent moves on. Whether this object, or any above it up to `stop` (not included; null:
  // the whole way up), was moved, turned, scaled or re-parented after `stamp`. An interface
  // object (its rectangle's fields change without telling) always counts as moved.
  static uint64_t transform_clock() { return transform_clock_; }
  bool moved_since(uint64_t stamp, const Object* stop) const {
    for (const Object* o = this; o && o != stop; o = o->parent_)
      if (o->moved_at_ > stamp || o->rect_) return true;
    return false;
  }
  // Whether this object's world scale may have changed after `stamp`.
  bool scaled_since(uint64_t stamp) const { return scaled_at_ > stamp; }

  // Interface rectangle; null on objects that have none.
  RectTransform* rect() { return rect_ ? &*rect_ : nullptr; }
  const RectTransform* rect() const { return rect_ ? &*rect_ : nullptr; }
  RectTransform& add_rect();

  // Components, in the order they were added.
  template <class T, class... Args>
  T* add_component(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  template <class T>
  T* get_component() const {
    for (auto& c : components_)
      if (auto* t = detail::ComponentCast<T>::cast(c.get()); t && !c->destroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = detail::ComponentCast<T>::cast(c.get()); t && !c->destroyed()) out.push_back(t);
    return out;
  }
  // Self first, then the children depth first; inactive objects included unless asked.
  template <class T>
  T* get_component_in_children(bool include_inactive = true) const {
    if (!include_inactive && !active_in_hierarchy()) return nullptr;
    if (auto* t = get_component<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->get_component_in_children<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components_in_children(bool include_inactive = true) const {
    std::vector<T*> out;
    collect_in_children<T>(out, include_inactive);
    return out;
  }
  template <class T>
  T* get_component_in_parent() const {
    for (const Object* o = this; o; o = o->parent())
      if (auto* t = o->get_component<T>()) return t;
    return nullptr;
  }
  // Its list's room comes from blocks kept by size, as the components' own memory does.
  using ComponentList = std::vector<std::unique_ptr<Component>,
                                    detail::SmallBlockAllocator<std::unique_ptr<Component>>>;
  const ComponentList& components() const { return components_; }

  Scene& scene() const { return *scene_; }
  const std::shared_ptr<detail::RefTarget>& ref_target() const { return target_; }
  // Unique within the process; creation order.
  uint64_t serial() const { return serial_; }
  // Counts the changes of parent of any object in the process, so that a cache of what lies
  // above an object (the physics' bodies) knows when to look again.
  static uint64_t hierarchy_changes() { return hierarchy_changes_; }
  // A stamp that moves on whenever this object's own active flag or destroy request, or that
  // of any object above it, or any parent on the way up, changes: while it stands, whether it
  // is active in the hierarchy and whether it is going are what they were (the physics reads
  // it to pass over colliders and bodies whose objects nothing switched). Reading it brings
  // the answers up to date, so that the next change above moves it on.
  uint64_t state_stamp() const {
    if (state_checked_ < state_at_) refresh_state();
    return state_at_;
  }

 private:
  friend class Scene;
  friend class RectTransform;
  Object(Scene& scene, std::string name);

  template <class T>
  void collect_in_children(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy()) return;
    for (auto& c : components_)
      if (auto* t = detail::ComponentCast<T>::cast(c.get()); t && !c->destroyed()) out.push_back(t);
    for (auto* ch : children_)
      ch->collect_in_children<T>(out, include_inactive);
  }
  void attach(std::unique_ptr<Component> c);
  // Where anchored positions are measured from, in the parent's space.
  Vec2 anchor_reference() const;

  Scene* scene_;
  // The scene's root, which holds the top-level objects (set by the scene, never cleared).
  bool is_scene_root_ = false;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool destroy_requested_ = false;
  // Marks of the end-of-frame destruction, which takes objects out of their parents' lists.
  bool leaving_ = false;
  bool leaving_parent_ = false;
  bool collected_ = false;  // already in the list being gathered
  bool deleting_ = false;   // going in this pass of the destruction
  size_t slot_ = 0;         // its place in the scene's list of objects
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  Vec2 local_position_;
  float local_rotation_ = 0;
  Vec2 local_scale_{1, 1};
  std::optional<RectTransform> rect_;  // in place: an interface object is made with one
  // The transform clock at its own last move, turn, scale or change of parent, and at the
  // last change of scale or parent of it or of anything above it (a change stamps what lies
  // under it). Beside the rectangle, which a walk up reads with them.
  uint64_t moved_at_ = 0;
  uint64_t scaled_at_ = 0;
  void stamp_scaled(uint64_t stamp);
  ComponentList components_;
  std::shared_ptr<detail::RefTarget> target_;
  uint64_t serial_;
  static inline uint64_t hierarchy_changes_ = 0;
  static inline uint64_t transform_clock_ = 0;
  // The clock of changes of active flags, destroy requests and parents. A change stamps the
  // object and everything under it (state_at_), so that the answers cached below are looked
  // at again only for what lies under the change; they stand while state_checked_ (the clock
  // when they were worked out) is not older than state_at_. An object whose answers are out
  // of date has everything under it out of date too (answers are worked out from the top
  // down), so that stamping stops at one already out of date.
  static inline uint64_t state_clock_ = 0;
  // Moves on with every such change anywhere (and every object made).
  static uint64_t state_generation() { return hierarchy_changes_ + state_clock_; }
  // Moves on whenever an object may have become active in the hierarchy: switched on, or
  // put under another parent (switching off and destroy requests never make one active).
  static inline uint64_t activations_ = 0;
  static uint64_t activation_generation() { return hierarchy_changes_ + activations_; }
  void state_changed();
  void refresh_state() const;
  uint64_t state_at_ = 0;
  mutable uint64_t state_checked_ = 0;
  mutable bool active_in_hierarchy_ = true;
  mutable bool destroy_requested_above_ = false;
};

}  // namespace engine
