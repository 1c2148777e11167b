/*
 * Implements a scene node: its place in the tree, its transform, its components and the cached
 * answers on being active or going. Local values are stored and world values are worked out by
 * walking up the parents. Changes are recorded as stamps from process-wide clocks, which caches
 * compare with the stamp they last saw. Active and destroy answers are refreshed lazily from the
 * top down, while a change marks the subtree below it as out of date.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {
namespace {
uint64_t g_next_object_serial = 1;
constexpr size_t kComponentsRoom = 4;

// An axis scaled to zero cannot be undone, so it yields 0 instead of an infinity or NaN.
Vec2 divide_scale(Vec2 v, Vec2 s) {
  return {s.x != 0 ? v.x / s.x : 0.0f, s.y != 0 ? v.y / s.y : 0.0f};
}
}  // namespace

Object::Object(Scene& scene, std::string name)
    : scene_(&scene),
      name_(std::move(name)),
      target_(detail::make_target()),
      serial_(g_next_object_serial++) {
  target_->object = this;
  moved_at_ = scaled_at_ = ++transform_clock_;
  // Newer than state_checked_, which starts at 0, so the first question works the answers out.
  state_at_ = ++state_clock_;
}

Object::~Object() {
  // Cleared first, so that code reaching the object through the shared target while its components
  // are being destroyed finds null.
  target_->object = nullptr;
  // Components go first, while the object they point to still exists.
  while (!components_.empty())
    components_.pop_back();
}

void Object::refresh_state() const {
  // From the parent's cached answers, so that a frame asking for many siblings walks up once.
  if (parent_ && parent_->state_checked_ < parent_->state_at_) parent_->refresh_state();
  active_in_hierarchy_ = active_ && (!parent_ || parent_->active_in_hierarchy_);
  destroy_requested_above_ = destroy_requested_ || (parent_ && parent_->destroy_requested_above_);
  // The clock is never behind state_at_, so this marks the answers as current until a later change
  // stamps this object again.
  state_checked_ = state_clock_;
}

void Object::state_changed() {
  const uint64_t stamp = ++state_clock_;
  // Below an object already out of date everything is out of date: no need to go further.
  auto mark = [stamp](auto& self, Object* o) -> void {
    if (o->state_checked_ < o->state_at_) {
      o->state_at_ = stamp;
      return;
    }
    o->state_at_ = stamp;
    for (Object* c : o->children_)
      self(self, c);
  };
  mark(mark, this);
}

bool Object::is_descendant_of(const Object* other) const {
  for (const Object* o = parent_; o; o = o->parent_)
    if (o == other) return true;
  return false;
}

// Checks everything before touching the tree, so a refused call changes nothing. The new parent's
// list takes the object at its end.
void Object::set_parent(Object* parent, bool keep_world) {
  if (!parent_) {
    Log::misuse("The scene root cannot be moved");
    return;
  }
  if (!parent) parent = &scene_->root();
  if (parent == parent_) return;
  if (parent == this || parent->is_descendant_of(this)) {
    Log::misuse("Cannot put " + name_ + " under its own child " + parent->name_);
    return;
  }
  if (parent->scene_ != scene_) {
    Log::misuse("Cannot put " + name_ + " under an object of another scene");
    return;
  }
  // The world pose must be read before the links change, as it is worked out through the old
  // parent.
  Vec2 world_pos = position();
  float world_rot = rotation();
  Vec2 world_scale = lossy_scale();
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = parent;
  parent->children_.push_back(this);
  ++hierarchy_changes_;
  state_changed();
  moved_at_ = ++transform_clock_;
  stamp_scaled(moved_at_);
  if (keep_world) {
    set_position(world_pos);
    set_rotation(world_rot);
    // Written directly because the scale stamps were already moved on above. Under a parent with a
    // zero scale axis the world scale cannot be kept, and that axis becomes 0.
    local_scale_ = divide_scale(world_scale, parent->lossy_scale());
  }
}

void Object::set_local_scale(Vec2 s) {
  local_scale_ = s;
  moved_at_ = ++transform_clock_;
  stamp_scaled(moved_at_);
}

// Stamps the whole subtree, since a world scale depends on each object above. Moves and turns
// stamp only the object itself, and moved_since walks up instead.
void Object::stamp_scaled(uint64_t stamp) {
  scaled_at_ = stamp;
  for (Object* c : children_)
    c->stamp_scaled(stamp);
}

Object* Object::child(int i) const {
  if (i < 0 || i >= child_count()) return nullptr;
  return children_[static_cast<size_t>(i)];
}

int Object::sibling_index() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Object::set_sibling_index(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(s.begin() + sibling_index());
  // The index counts places after the object has been taken out: in A B C D, moving A to 2 gives B
  // C A D. Out-of-range values go to the nearest end.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

Object* Object::find_child(std::string_view name) const {
  for (auto* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

// Searches a child's whole subtree before its next sibling, so a deep match under the first child
// wins over a direct second child.
Object* Object::find_descendant(std::string_view name) const {
  for (auto* c : children_) {
    if (c->name_ == name) return c;
    if (auto* d = c->find_descendant(name)) return d;
  }
  return nullptr;
}

Vec2 Object::anchor_reference() const {
  if (!parent_ || !parent_->rect_) return {};
  Rect pr = parent_->rect_->local_rect();
  // The pivot picks the point between the two anchors: anchors at 0 and 1 with a pivot of 0.5
  // measure from the middle of the parent's rectangle.
  Vec2 t{lerp(rect_->anchor_min.x, rect_->anchor_max.x, rect_->pivot.x),
         lerp(rect_->anchor_min.y, rect_->anchor_max.y, rect_->pivot.y)};
  return pr.min() + pr.size().scaled(t);
}

Vec2 Object::local_position() const {
  // With a rectangle the position is derived, so it follows the parent's rectangle when that
  // changes; local_position_ is then not used.
  if (rect_) return anchor_reference() + rect_->anchored_position;
  return local_position_;
}

void Object::set_local_position(Vec2 p) {
  moved_at_ = ++transform_clock_;
  if (rect_) {
    rect_->anchored_position = p - anchor_reference();
  } else {
    local_position_ = p;
  }
}

Vec2 Object::position() const {
  Vec2 p = local_position();
  return parent_ ? parent_->transform_point(p) : p;
}

void Object::set_position(Vec2 p) {
  set_local_position(parent_ ? parent_->inverse_transform_point(p) : p);
}

float Object::rotation() const {
  float r = 0;
  for (const Object* o = this; o; o = o->parent_)
    r += o->local_rotation_;
  return r;
}

void Object::set_rotation(float degrees) {
  set_local_rotation(degrees - (parent_ ? parent_->rotation() : 0.0f));
}

// Multiplies scales axis by axis and ignores the rotations between, so under turned parents with
// uneven scales it is only an approximation.
Vec2 Object::lossy_scale() const {
  Vec2 s{1, 1};
  for (const Object* o = this; o; o = o->parent_)
    s = s.scaled(o->local_scale_);
  return s;
}

Vec2 Object::up() const {
  return Vec2{0, 1}.rotated(rotation());
}
Vec2 Object::right() const {
  return Vec2{1, 0}.rotated(rotation());
}

Vec2 Object::transform_point(Vec2 local) const {
  // The order is scale, turn, move. With scale 2, a turn of 90 degrees and position (10, 0), the
  // point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
  Vec2 p = local.scaled(local_scale_).rotated(local_rotation_) + local_position();
  return parent_ ? parent_->transform_point(p) : p;
}

// Undoes transform_point in the opposite order, starting from the outermost parent: subtract the
// position, turn back, then divide by the scale.
Vec2 Object::inverse_transform_point(Vec2 world) const {
  Vec2 p = parent_ ? parent_->inverse_transform_point(world) : world;
  return divide_scale((p - local_position()).rotated(-local_rotation_), local_scale_);
}

Vec2 Object::transform_direction(Vec2 local) const {
  return local.rotated(rotation());
}

RectTransform& Object::add_rect() {
  if (!rect_) {
    // Taken before the rectangle exists and set again after, so that the position is turned into
    // an anchored offset and the object stays where it was.
    Vec2 p = local_position_;
    rect_.emplace(*this);
    set_local_position(p);
  }
  return *rect_;
}

// The object link, the target and the place in the list are all set before any hook runs, so awake
// can already look up or add components. The raw pointer survives growth of the list, which moves
// only the owning pointers.
void Object::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = this;
  raw->target_ = detail::make_target();
  raw->target_->component = raw;
  // Room for the few components an object mostly has, made once rather than grown one by one.
  if (components_.empty()) components_.reserve(kComponentsRoom);
  components_.push_back(std::move(c));
  scene_->register_component(*raw);
  raw->on_attached();
  scene_->guarded(*raw, "awake", [raw] { raw->awake(); });
}

}  // namespace engine
