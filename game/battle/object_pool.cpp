/*
 * Lends out ready-made copies of a template in place of new clones. fill makes them, inactive and
 * under the pool's own object; take moves the first idle one to a new parent and puts its recorded
 * looks back; give_back reverses that. The `out` flag says which copies are lent, and the name
 * changes with it, so an idle copy doesn't carry the template's name.
 */
#include "game/battle/object_pool.h"

#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"

namespace game {

using engine::Object;

// Records the descendants depth first, each piece before its own children; the root object itself
// is not recorded.
void ObjectPool::note_looks(Object& o, std::vector<Look>& looks) {
  for (Object* piece : o.children()) {
    Look look;
    look.piece = piece;
    look.image = piece->get_component<engine::Image>();
    look.name = piece->name();
    look.tag = piece->tag();
    look.scale = piece->local_scale();
    look.active = piece->active_self();
    if (const engine::Image* image = look.image.get()) {
      look.shown = image->enabled();
      look.color = image->color;
    }
    looks.push_back(std::move(look));
    note_looks(*piece, looks);
  }
}

void ObjectPool::restore(const Look& look) {
  Object* piece = look.piece.get();
  if (!piece) return;
  if (piece->name() != look.name) piece->set_name(look.name);
  if (piece->tag() != look.tag) piece->set_tag(look.tag);
  piece->set_local_scale(look.scale);
  piece->set_active(look.active);
  if (engine::Image* image = look.image.get()) {
    image->set_enabled(look.shown);
    image->color = look.color;
  }
}

void ObjectPool::fill(const Object& tmpl, size_t count) {
  name_ = tmpl.name();
  idle_name_ = name_ + std::string(kIdleSuffix);
  copies_.reserve(copies_.size() + count);
  object()->reserve_children(object()->child_count() + count);
  for (size_t i = 0; i < count; ++i) {
    Object* copy = scene().instantiate(tmpl, object());
    copy->set_name(idle_name_);
    // The mark lets put_away find the way back to this pool from the object alone.
    copy->add_component<PooledCopy>()->pool = this;
    copy->set_active(false);
    Copy made;
    made.object = copy;
    // Taken while the copy is fresh, so these are the template's looks before a fight alters them.
    note_looks(*copy, made.looks);
    copies_.push_back(std::move(made));
  }
}

std::vector<Object*> ObjectPool::copies() const {
  std::vector<Object*> out;
  for (const Copy& c : copies_)
    if (Object* o = c.object.get()) out.push_back(o);
  return out;
}

size_t ObjectPool::idle() const {
  size_t n = 0;
  for (const Copy& c : copies_)
    n += c.object && !c.out ? 1 : 0;
  return n;
}

Object* ObjectPool::take(Object& parent, engine::Vec2 at) {
  for (Copy& c : copies_) {
    Object* copy = c.object.get();
    // A copy destroyed elsewhere leaves an empty reference and is passed over.
    if (!copy || c.out) continue;
    c.out = true;
    copy->set_name(name_);
    copy->set_parent(&parent, false);
    copy->set_position(at);
    copy->set_rotation(0);
    for (const Look& look : c.looks)
      restore(look);
    // It starts at rest, as a new clone does.
    if (auto* body = copy->get_component<engine::Rigidbody>()) {
      body->set_velocity({0, 0});
      body->set_angular_velocity(0);
    }
    // The copy is not switched on here; that is left to the caller.
    return copy;
  }
  // Null when every copy is lent or gone: the pool doesn't grow by itself.
  return nullptr;
}

bool ObjectPool::give_back(Object& copy) {
  for (Copy& c : copies_) {
    if (c.object.get() != &copy || !c.out) continue;
    c.out = false;
    copy.set_active(false);
    copy.set_parent(object(), false);
    copy.set_name(idle_name_);
    return true;
  }
  return false;
}

// A returned copy leaves its parent at once, so a loop over a group's children must run from the
// last to the first.
void ObjectPool::put_away(Object& o) {
  if (const PooledCopy* mark = o.get_component<PooledCopy>())
    if (ObjectPool* pool = mark->pool.get(); pool && pool->give_back(o)) return;
  o.scene().destroy(&o);
}

}  // namespace game
