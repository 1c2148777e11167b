#include "engine/core/scene.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <tuple>
#include <typeinfo>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/screen.h"

namespace engine {
namespace {
uint64_t g_next_component_serial = 1;

using detail::CloneMap;

// Points references made or copied meanwhile into the copy (see detail::adopt).
class CloningScope {
 public:
  explicit CloningScope(const CloneMap& map) : saved_(detail::g_cloning) {
    detail::g_cloning = &map;
  }
  CloningScope(const CloningScope&) = delete;
  CloningScope& operator=(const CloningScope&) = delete;
  ~CloningScope() { detail::g_cloning = saved_; }

 private:
  const CloneMap* saved_;
};

// visit_refs is no longer needed for cloning (see CloningScope); components that still list
// their fields get the same remapping, which leaves a remapped reference as it is.
class CloneRemapper : public RefVisitor {
 public:
  explicit CloneRemapper(const CloneMap& map) : map_(map) {}

 protected:
  void visit(RefBase& r) override {
    auto& t = target_of(r);
    if (!t) return;
    if (const auto* copy = map_.find(t.get())) t = *copy;
  }

 private:
  const CloneMap& map_;
};

void collect_subtree(Object* o, std::vector<Object*>& out) {
  out.push_back(o);
  for (auto* c : o->children())
    collect_subtree(c, out);
}
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {
  root_.reset(new Object(*this, "Root"));
  root_->is_scene_root_ = true;
  for (auto* list : {&to_destroy_, &destroy_batch_, &destroy_going_, &destroy_parents_})
    list->reserve(64);
  told_.reserve(512);
  camera_.half_height = static_cast<float>(Screen::height()) / 2.0f;
}

// Room for this many objects at a time: a fight's scene holds some hundreds.
struct Scene::ObjectBlock {
  static constexpr size_t kPlaces = 64;
  alignas(Object) std::byte bytes[sizeof(Object) * kPlaces];
};

Scene::~Scene() {
  tear_down();
  // Any left outside the tree (made by a destroy step while the scene went) go now, before
  // their blocks.
  delete_all_objects();
}

void* Scene::object_place() {
  if (free_object_places_.empty()) {
    // Left unfilled: each place is filled by the object made in it.
    object_blocks_.push_back(std::unique_ptr<ObjectBlock>(new ObjectBlock));
    std::byte* bytes = object_blocks_.back()->bytes;
    // Room for every place there is, so that an object going never makes the list grow.
    free_object_places_.reserve(object_blocks_.size() * ObjectBlock::kPlaces);
    // Taken from the back: the block's first place first.
    for (size_t i = ObjectBlock::kPlaces; i-- > 0;)
      free_object_places_.push_back(bytes + i * sizeof(Object));
  }
  void* place = free_object_places_.back();
  free_object_places_.pop_back();
  return place;
}

void Scene::report_exception(Component& c, const char* step, const char* what) {
  std::string who = c.object() ? c.object()->name() : std::string("?");
  Log::error(std::string("Exception in ") + step + " of " + typeid(c).name() + " on " + who + ": " +
             what);
}

Object* Scene::find(std::string_view name) const {
  return root_->find_descendant(name);
}

Object* Scene::find_with_tag(std::string_view tag) const {
  std::vector<Object*> all;
  for (auto* c : root_->children())
    collect_subtree(c, all);
  for (auto* o : all)
    if (o->tag() == tag) return o;
  return nullptr;
}

Object* Scene::new_object(std::string name, Object* parent) {
  // An object made by a destroy step while the scene goes (an explosion where a part was)
  // goes with the scene.
  if (!parent) parent = root_.get();
  if (parent->scene_ != this) {
    Log::misuse("Object " + name + " created under an object of another scene");
    parent = root_.get();
  }
  void* place = object_place();
  Object* o = nullptr;
  try {
    o = new (place) Object(*this, std::move(name));
  } catch (...) {
    free_object_places_.push_back(place);
    throw;
  }
  o->parent_ = parent;
  parent->children_.push_back(o);
  o->slot_ = objects_.size();
  objects_.push_back(o);
  return o;
}

void Scene::delete_object(Object* o) {
  const size_t slot = o->slot_;
  if (slot + 1 != objects_.size()) {
    objects_[slot] = objects_.back();
    objects_[slot]->slot_ = slot;
  }
  objects_.pop_back();
  o->~Object();
  free_object_places_.push_back(o);
}

void Scene::delete_all_objects() {
  while (!objects_.empty()) {
    Object* o = objects_.back();
    objects_.pop_back();
    o->~Object();
    free_object_places_.push_back(o);
  }
}

Object* Scene::create_object(std::string name, Object* parent) {
  return new_object(std::move(name), parent);
}

Object* Scene::create_ui_object(std::string name, Object* parent) {
  Object* o = new_object(std::move(name), parent);
  o->add_rect();
  return o;
}

void Scene::register_component(Component& c) {
  c.serial_ = g_next_component_serial++;
  components_.push_back(&c);
  pending_starts_.push_back(&c);
}

Object* Scene::clone_objects(const Object& src, Object* parent, CloneWork& work) {
  // Counted first: the clone may be going under the template itself (its children's list
  // then grows at its end).
  const size_t kids = src.children_.size();
  Object* o = new_object(src.name_, parent);
  o->children_.reserve(kids);
  o->components_.reserve(src.components_.size());
  o->tag_ = src.tag_;
  o->active_ = src.active_;
  o->state_changed();
  o->local_position_ = src.local_position_;
  o->local_rotation_ = src.local_rotation_;
  o->local_scale_ = src.local_scale_;
  o->moved_at_ = o->scaled_at_ = ++Object::transform_clock_;
  if (src.rect_) {
    o->rect_.emplace(*src.rect_);
    o->rect_->owner_ = o;
  }
  work.map.add(src.target_.get(), o->target_);
  // The copies' components get their reference targets now, so that a component copied
  // early can already point at one copied later.
  for (auto& c : src.components_)
    if (!c->destroyed_) work.map.add(c->target_.get(), detail::make_target());
  work.objects.emplace_back(&src, o);
  for (size_t i = 0; i < kids; ++i)
    clone_objects(*src.children_[i], o, work);
  return o;
}

Object* Scene::instantiate(const Object& tmpl, Object* parent) {
  return clone_with_components(tmpl, parent, nullptr);
}

Object* Scene::instantiate(const Object& tmpl, Vec2 position, float rotation_deg, Object* parent) {
  return clone_with_components(tmpl, parent, [&](Object& o) {
    o.set_position(position);
    o.set_rotation(rotation_deg);
  });
}

Object* Scene::clone_with_components(const Object& tmpl, Object* parent,
                                     const std::function<void(Object&)>& place) {
  if (&tmpl == root_.get()) {
    Log::misuse("The scene root cannot be cloned");
    return nullptr;
  }
  // The working lists of this clone, kept for the next; a clone made by this one's set-up
  // takes a set of its own.
  if (clones_under_way_ == clone_work_.size()) clone_work_.push_back(std::make_unique<CloneWork>());
  struct UnderWay {
    size_t& count;
    explicit UnderWay(size_t& n) : count(n) { ++count; }
    UnderWay(const UnderWay&) = delete;
    UnderWay& operator=(const UnderWay&) = delete;
    ~UnderWay() { --count; }
  } under_way(clones_under_way_);
  CloneWork& work = *clone_work_[clones_under_way_ - 1];
  work.map.clear();
  work.objects.clear();
  work.made.clear();
  const CloneMap& map = work.map;
  Object* o = clone_objects(tmpl, parent, work);
  work.map.sort();
  std::vector<Component*>& made = work.made;
  {
    CloningScope cloning(map);
    for (auto [src, copy] : work.objects) {
      for (auto& c : src->components_) {
        if (c->destroyed_) continue;
        std::unique_ptr<Component> dup = c->clone();
        Component* raw = dup.get();
        raw->object_ = copy;
        raw->target_ = *map.find(c->target_.get());
        raw->target_->component = raw;
        copy->components_.push_back(std::move(dup));
        register_component(*raw);
        made.push_back(raw);
      }
    }
  }
  // Placed before set-up, so awake() already sees the clone where it will be.
  if (place) place(*o);
  CloneRemapper remap(map);
  for (auto* c : made)
    guarded(*c, "visit_refs", [&] { c->visit_refs(remap); });
  for (auto* c : made)
    c->on_attached();
  // By index, the list being this clone's own: an awake step that clones takes another.
  for (size_t i = 0; i < made.size(); ++i) {
    Component* c = made[i];
    guarded(*c, "awake", [c] { c->awake(); });
  }
  return o;
}

void Scene::destroy(Object* object, float delay) {
  if (!object) return;
  if (object->scene_ != this) {
    object->scene_->destroy(object, delay);
    return;
  }
  if (object == root_.get()) {
    Log::misuse("The scene root cannot be destroyed");
    return;
  }
  if (tearing_down_) return;
  if (delay > 0) {
    add_timer(TimerKey{clock_ + delay, timer_seq_++}, object->target_, kNoOperation, 0, false);
    return;
  }
  destroy_now(object);
}

void Scene::destroy_now(Object* o) {
  // Only the object itself is marked: what lies under it at the end of the frame goes with it.
  if (o->destroy_requested_) return;
  o->destroy_requested_ = true;
  o->state_changed();
  to_destroy_.push_back(o);
}

void Scene::bind_scene_refs() {
  // Binding finds objects only; nothing is made or destroyed, so the list holds still.
  for (Component* c : components_)
    if (!c->destroyed_) c->bind_scene_refs();
}

void Scene::schedule(Component& c, std::string_view name, float delay, float interval,
                     bool repeating) {
  if (!c.has_operation(name)) {
    Log::misuse("No operation " + std::string(name) + " on " + c.object()->name() + " to schedule");
    return;
  }
  if (tearing_down_) return;
  if (repeating && !(interval > 0)) {
    Log::misuse("Repeating call of " + std::string(name) + " needs an interval above 0");
    repeating = false;
  }
  double due = clock_ + std::max(0.0f, delay);
  Component::Operation* op = c.find_operation(name);
  add_timer(TimerKey{due, timer_seq_++}, c.target_, static_cast<int>(op - c.operations_.data()),
            interval, repeating);
  ++op->pending;
}

void Scene::cancel(Component& c, std::string_view name, bool all) {
  // Nothing of its own waits: the list need not be walked.
  bool waiting = false;
  for (const auto& op : c.operations_)
    if (op.pending > 0 && (all || op.name == name)) waiting = true;
  if (!waiting) return;
  for (auto it = timers_.begin(); it != timers_.end();) {
    const TimedCall& t = it->second;
    if (t.target != c.target_ || t.operation == kNoOperation ||
        !(all || c.operations_[static_cast<size_t>(t.operation)].name == name)) {
      ++it;
      continue;
    }
    --c.operations_[static_cast<size_t>(t.operation)].pending;
    retire_timer(timers_.extract(it++));
  }
}

void Scene::add_timer(TimerKey key, const std::shared_ptr<detail::RefTarget>& target, int operation,
                      float interval, bool repeating) {
  if (spare_timers_.empty()) {
    timers_.emplace(key, TimedCall{target, operation, interval, repeating});
    return;
  }
  Timers::node_type node = std::move(spare_timers_.back());
  spare_timers_.pop_back();
  node.key() = key;
  TimedCall& call = node.mapped();
  call.target = target;
  call.operation = operation;
  call.interval = interval;
  call.repeating = repeating;
  timers_.insert(std::move(node));
}

void Scene::reserve_timed_calls(size_t count) {
  const size_t have = timers_.size() + spare_timers_.size();
  if (have >= count) return;
  spare_timers_.reserve(count);
  // Made one at a time at the end of an empty map: no search, no rebalancing of a tree.
  Timers made;
  for (size_t i = have; i < count; ++i) {
    made.emplace_hint(made.end(), TimerKey{0, i}, TimedCall{});
    spare_timers_.push_back(made.extract(made.begin()));
  }
}

void Scene::retire_timer(Timers::node_type node) {
  node.mapped().target.reset();
  spare_timers_.push_back(std::move(node));
}

void Scene::run_starts() {
  // The waiting components are inactive or switched off: none can start until an object is
  // switched on or moved, a waiting component is switched on or a component is made (what
  // switches off or destroys starts nothing). (Taken before the pass, so that what its start
  // steps change counts next time.)
  const StartsKey key{Object::activation_generation(), Component::enabled_changes_,
                      g_next_component_serial};
  if (key == starts_key_) return;
  starts_key_ = key;
  // Components made by a start step are appended and started in this same pass, after the
  // step that made them has returned.
  // An object found inactive holds back the components of it that follow it in the list (an
  // object's components mostly come one after another) until a start step has run, which may
  // change what is active.
  const Object* held_back = nullptr;
  for (size_t i = 0; i < pending_starts_.size(); ++i) {
    Component* c = pending_starts_[i];
    if (c->object_ == held_back) continue;
    // active_and_enabled(), spelt out: most frames change something, and the waiting
    // components (switched off, or under inactive objects) are asked again.
    if (c->destroyed_ || c->started_ || !c->enabled_ || !c->object_) continue;
    if (!c->object_->active_in_hierarchy()) {
      held_back = c->object_;
      continue;
    }
    held_back = nullptr;
    c->started_ = true;
    started_now_.push_back(c);
    guarded(*c, "start", [c] { c->start(); });
  }
  // Started in creation order; they join the updaters where their creation puts them (most
  // often all after the last; one that waited under an inactive object goes among them).
  // The list has room for every component, so that this makes nothing new mid-fight.
  // (Destroyed ones have left the waiting list with the destruction that marked them.)
  if (started_now_.empty()) return;
  std::erase_if(pending_starts_, [](Component* c) { return c->started_; });
  if (updaters_.capacity() < components_.size()) updaters_.reserve(components_.capacity());
  for (Component* c : started_now_) {
    if (updaters_.empty() || updaters_.back()->serial_ < c->serial_) {
      updaters_.push_back(c);
      continue;
    }
    auto at = std::upper_bound(
        updaters_.begin(), updaters_.end(), c,
        [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
    updaters_.insert(at, c);
  }
  started_now_.clear();
}

void Scene::run_updates() {
  size_t n = updaters_.size();
  Component::idle_met_ = false;
  for (size_t i = 0; i < n; ++i) {
    Component* c = updaters_[i];
    // active_and_enabled(), spelt out: this runs for every updater every frame (a started
    // component always has its object).
    if (c->destroyed_ || !c->enabled_ || !c->object_->active_in_hierarchy()) continue;
    if (paused_ && !c->runs_while_paused()) continue;
    guarded(*c, "update", [c] { c->update(); });
  }
  if (Component::idle_met_)
    std::erase_if(updaters_, [](Component* c) { return c->updates_nothing_; });
}

void Scene::run_physics(float dt) {
  if (physics_ && !paused_) physics_->advance(dt);
}

void Scene::run_timed_calls() {
  // Calls scheduled while this runs are due at the earliest at the current time, and a call
  // is due only once strictly more than its delay has passed, so this always ends.
  while (!timers_.empty() && !paused_) {
    if (!(clock_ > timers_.begin()->first.first)) break;
    Timers::node_type node = timers_.extract(timers_.begin());
    const TimerKey key = node.key();
    const TimedCall& call = node.mapped();
    Component* c = call.target->component;
    if (call.operation == kNoOperation) {
      if (call.target->object) destroy_now(call.target->object);
    } else if (c) {
      const auto op = static_cast<size_t>(call.operation);
      --c->operations_[op].pending;
      if (!c->destroyed_) {
        if (call.repeating) {
          // Keeps its cadence; a call that fell behind (very long frames) runs once per frame.
          double next = std::max(key.first + call.interval, clock_);
          add_timer(TimerKey{next, timer_seq_++}, call.target, call.operation, call.interval, true);
          ++c->operations_[op].pending;
        }
        guarded(*c, "timed call", [&] { c->call_operation_at(op); });
      }
    }
    retire_timer(std::move(node));
  }
}

void Scene::run_destruction() {
  // The lists are the scene's own, kept from frame to frame: a part going in the middle of a
  // fight makes nothing new.
  std::vector<Object*>& batch = destroy_batch_;
  std::vector<Object*>& subtree = destroy_going_;
  std::vector<Object*>& parents = destroy_parents_;
  while (!to_destroy_.empty()) {
    batch.swap(to_destroy_);
    to_destroy_.clear();
    // The subtrees as they stand now: children moved away during the frame stay, children
    // put under a destroyed object go with it.
    auto collect = [&batch](std::vector<Object*>& out) {
      out.clear();
      for (auto* o : batch)
        collect_subtree(o, out);
      // An object and one of its ancestors may both have been asked for.
      std::erase_if(out, [](Object* o) { return std::exchange(o->collected_, true); });
      for (auto* o : out)
        o->collected_ = false;
    };
    // Destroy steps first, while everything still exists; they may destroy more (next round),
    // or add components and children to what is going, which then go too.
    run_destroy_steps(collect, subtree);
    for (auto* o : subtree)
      for (auto& c : o->components_)
        c->destroyed_ = true;
    std::erase_if(components_, [](Component* c) { return c->destroyed_; });
    std::erase_if(updaters_, [](Component* c) { return c->destroyed_; });
    std::erase_if(pending_starts_, [](Component* c) { return c->destroyed_; });
    for (auto* o : subtree)
      for (auto& c : o->components_)
        c->on_detached();
    // Out of their parents' lists, each list walked once however many of its children go.
    parents.clear();
    for (auto* o : batch) {
      o->leaving_ = true;
      if (!o->parent_->leaving_parent_) {
        o->parent_->leaving_parent_ = true;
        parents.push_back(o->parent_);
      }
    }
    for (auto* p : parents) {
      std::erase_if(p->children_, [](const Object* c) { return c->leaving_; });
      p->leaving_parent_ = false;
    }
    for (auto* o : batch) {
      o->parent_ = nullptr;
      o->state_changed();
    }
    // Asked for again while going: nothing more to do for them.
    for (auto* o : subtree)
      o->deleting_ = true;
    std::erase_if(to_destroy_, [](Object* o) { return o->deleting_; });
    // Children before parents so no object outlives its parent.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
      delete_object(*it);
    batch.clear();
    subtree.clear();
  }
}

void Scene::run_destroy_steps(const std::function<void(std::vector<Object*>&)>& collect,
                              std::vector<Object*>& going) {
  collect(going);
  for (;;) {
    // What could make the going subtrees other than they were collected: objects or
    // components made, objects moved between parents.
    const auto made =
        std::make_tuple(objects_.size(), g_next_component_serial, Object::hierarchy_changes());
    bool more = false;
    for (auto* o : going) {
      // By index: a destroy step may add components to its own object.
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->destroyed_ || std::exchange(c->destroy_told_, true)) continue;
        told_.push_back(c);
        more = true;
        guarded(*c, "on_destroy", [c] { c->on_destroy(); });
      }
    }
    // The destroy steps changed nothing of what goes: all of it has been told.
    if (!more || made == std::make_tuple(objects_.size(), g_next_component_serial,
                                         Object::hierarchy_changes()))
      break;
    collect(going);
  }
  // Told once per pass: one moved out from under what goes is told again when it goes.
  for (Component* c : told_)
    c->destroy_told_ = false;
  told_.clear();
}

void Scene::tear_down() {
  if (tearing_down_) return;
  tearing_down_ = true;
  auto collect = [this](std::vector<Object*>& all) {
    all.clear();
    for (auto* c : root_->children())
      collect_subtree(c, all);
  };
  // Destroy steps may add components or objects; those go too.
  std::vector<Object*> all;
  run_destroy_steps(collect, all);
  for (auto* o : all)
    for (auto& c : o->components_)
      c->destroyed_ = true;
  components_.clear();
  updaters_.clear();
  started_now_.clear();
  pending_starts_.clear();
  to_destroy_.clear();
  for (auto& [key, t] : timers_)
    if (Component* c = t.target->component; c && t.operation != kNoOperation)
      --c->operations_[static_cast<size_t>(t.operation)].pending;
  timers_.clear();
  spare_timers_.clear();
  for (auto* o : all)
    for (auto& c : o->components_)
      c->on_detached();
  // Children before parents so no object outlives its parent. When all of them go, as they
  // do unless a step above made one outside the tree, the list goes whole.
  if (all.size() == objects_.size()) {
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      (*it)->~Object();
      free_object_places_.push_back(*it);
    }
    objects_.clear();
  } else {
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      delete_object(*it);
  }
  root_->children_.clear();
  physics_.reset();
}

}  // namespace engine
