#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace game {

// Copies of a falling object made with the scene (a prize, the asteroid), lent out one at a
// time: one arriving mid-fight takes a copy rather than cloning its template, and gives it
// back when it would have been destroyed. An idle copy waits under the pool's object, hidden
// and so inert (its colliders off, its body out of the world). When every copy is out,
// nothing is lent and the caller clones as before.
class ObjectPool : public engine::ComponentOf<ObjectPool> {
 public:
  // What a copy is called while it waits, so that the object's name stays its template's
  // alone (scene fields find objects by name); lent, it takes the template's name.
  static constexpr std::string_view kIdleSuffix = "_idle";

  // Makes `count` hidden copies of `tmpl` under this component's object.
  void fill(const engine::Object& tmpl, size_t count);
  // Every copy made, in order.
  std::vector<engine::Object*> copies() const;

  // A copy put as the last child of `parent` at `at`, not rotated, at rest and its pieces as
  // they were made, still hidden (the caller sets it up and shows it); null when every copy
  // is out.
  engine::Object* take(engine::Object& parent, engine::Vec2 at);
  // Back under the pool at once, hidden; false for an object that is not one of its copies
  // (or is not out).
  bool give_back(engine::Object& copy);
  size_t idle() const;

  // Gives a pooled copy back to its pool; anything else is destroyed at the end of the frame.
  static void put_away(engine::Object& o);

 private:
  // How a piece of a copy looked when it was made, which it is given again when it comes
  // back (a caught prize's renamed piece, the asteroid's emptied health bar).
  struct Look {
    engine::Ref<engine::Object> piece;
    engine::Ref<engine::Image> image;
    std::string name, tag;
    engine::Vec2 scale;
    bool active = true;
    bool shown = true;
    engine::Color color;
  };
  struct Copy {
    engine::Ref<engine::Object> object;
    bool out = false;
    std::vector<Look> looks;
  };
  static void note_looks(engine::Object& o, std::vector<Look>& looks);
  static void restore(const Look& look);

  std::vector<Copy> copies_;
  std::string name_;  // the template's
  std::string idle_name_;
};

// Marks a copy made by a pool, so that whatever ends it (a catch, a fall off the field, a
// break, a restart) gives it back instead of destroying it.
class PooledCopy : public engine::ComponentOf<PooledCopy> {
 public:
  engine::Ref<ObjectPool> pool;
  void visit_refs(engine::RefVisitor& v) override { v(pool); }
};

}  // namespace game
