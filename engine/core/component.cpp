/*
 * Implements what all components share: copying, named operations, timed calls and fields bound to
 * scene objects. Operations sit in a list searched by name. Timed calls are handed to the object's
 * scene and so need an attached component, while call_operation also works on a detached one.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {

Component::Component() = default;

// A copy keeps its settings and operations but belongs to no object yet.
Component::Component(const Component& other)
    : operations_(other.operations_), scene_refs_(other.scene_refs_), enabled_(other.enabled_) {
  for (Operation& op : operations_)
    op.pending = 0;  // the original's timed calls stay the original's
}

void Component::bind_scene_refs() {
  if (!object_) return;
  char* self = reinterpret_cast<char*>(this);
  for (const SceneRefField& f : scene_refs_) {
    void* field = self + f.offset;
    // Bound fields are left alone, so a repeated call only fills in those still missing.
    if (f.bound(field)) continue;
    Object* named = object_->scene().find(f.object_name);
    if (!named) {
      Log::misuse("No object " + std::string(f.object_name) + " in scene " +
                  object_->scene().name() + " for a field of " + object_->name());
    } else if (!f.bind(field, *named)) {
      Log::misuse("The object " + std::string(f.object_name) + " lacks the component a field of " +
                  object_->name() + " names");
    }
  }
}

// Stops at the first unbound field in registration order; first_unbound is left untouched when
// everything is bound.
bool Component::scene_refs_bound(std::string* first_unbound) const {
  const char* self = reinterpret_cast<const char*>(this);
  for (const SceneRefField& f : scene_refs_) {
    if (f.bound(self + f.offset)) continue;
    if (first_unbound) *first_unbound = f.object_name;
    return false;
  }
  return true;
}

Component::~Component() {
  // Other holders of the shared target then find null instead of a pointer to a destroyed
  // component.
  if (target_) target_->component = nullptr;
}

Scene& Component::scene() const {
  // Callable only while the component is on an object, since object_ is dereferenced as it is.
  return object_->scene();
}

void Component::set_enabled(bool enabled) {
  // Setting the same value again neither counts as a change nor calls the hook.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Only a component still waiting for its start can be made startable by this.
  if (!started_) ++enabled_changes_;
  on_enabled_changed();
}

bool Component::active_and_enabled() const {
  return enabled_ && object_ && object_->active_in_hierarchy();
}

void Component::add_operation(std::string name, std::function<void(Component&)> fn) {
  for (auto& op : operations_) {
    if (op.name == name) {
      // Only the function is replaced. The entry keeps its index and pending count, so timed calls
      // already waiting will run the new function.
      op.fn = std::move(fn);
      return;
    }
  }
  operations_.push_back({std::move(name), std::move(fn)});
}

Component::Operation* Component::find_operation(std::string_view name) {
  for (auto& op : operations_)
    if (op.name == name) return &op;
  return nullptr;
}

const Component::Operation* Component::find_operation(std::string_view name) const {
  for (auto& op : operations_)
    if (op.name == name) return &op;
  return nullptr;
}

bool Component::has_operation(std::string_view name) const {
  return find_operation(name) != nullptr;
}

bool Component::call_operation(std::string_view name) {
  for (auto& op : operations_) {
    if (op.name == name) {
      // Copied: the operation may register or replace operations while it runs.
      auto fn = op.fn;
      fn(*this);
      // Returns straight after the call, because the operation may have grown the list and
      // invalidated the loop's iterators.
      return true;
    }
  }
  Log::misuse("No operation " + std::string(name) + " on " +
              (object_ ? object_->name() : std::string("a detached component")));
  return false;
}

// The index must be within the list. add_operation appends or replaces in place, so it does not
// shift the indexes of earlier entries.
void Component::call_operation_at(size_t index) {
  // Copied: the operation may register or replace operations while it runs.
  auto fn = operations_[index].fn;
  fn(*this);
}

void Component::invoke(std::string_view name, float delay) {
  if (!object_) {
    Log::misuse("invoke of " + std::string(name) + " before the component is on an object");
    return;
  }
  // The zero interval goes with the false flag: this call does not repeat.
  object_->scene().schedule(*this, name, delay, 0, false);
}

void Component::invoke_repeating(std::string_view name, float first_delay, float interval) {
  if (!object_) {
    Log::misuse("invoke_repeating of " + std::string(name) +
                " before the component is on an object");
    return;
  }
  object_->scene().schedule(*this, name, first_delay, interval, true);
}

void Component::cancel_invoke(std::string_view name) {
  // On a detached component this does nothing, without the misuse line that invoke writes.
  if (object_) object_->scene().cancel(*this, name, false);
}

void Component::cancel_invoke() {
  if (object_) object_->scene().cancel(*this, {}, true);
}

bool Component::is_invoking(std::string_view name) const {
  const Operation* op = find_operation(name);
  // An unknown name or a detached component gives false, not an error.
  return object_ && op && op->pending > 0;
}

}  // namespace engine
