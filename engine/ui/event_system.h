#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class Object;
class Runtime;
class Scene;

// One step of the pointer, in screen coordinates (logical pixels, origin top left, y down).
struct PointerEvent {
  enum class Kind { Down, Move, Up, Scroll };
  Kind kind = Kind::Move;
  Vec2 position;
  int pointer_id = -1;  // -1 the mouse, else a finger
  float scroll = 0;     // wheel notches, positive away from the player
};

// Turns the pointer into interface events: press, click, drag begin (once the pointer has
// moved `drag_threshold` from where it went down), drag moves with the movement since the
// last one, drop and drag end on release (the drop first), and wheel scrolls. Each goes to
// the topmost object under the pointer that catches hits, or its nearest parent with a
// handler for it.
// Only the first pointer that goes down counts until it goes up again; should it go down
// again without having gone up, the lost release ends the old press (no click, no drop).
class EventSystem {
 public:
  float drag_threshold = 10;  // screen units

  // The process's event system.
  static EventSystem& get();
  // Makes the runtime feed it this frame's input events (and wheel steps) after input is
  // updated, before the per-frame steps.
  static void install(Runtime& runtime);
  // Wheel steps come as Input's scroll events; this queues one for the next frame all the same.
  static void queue_scroll(Vec2 position, float notches);

  // Pointer steps on the scene, in order.
  void process(Scene& scene, const std::vector<PointerEvent>& events);
  void process(Scene& scene, const PointerEvent& event) { process(scene, std::vector{event}); }
  // Forgets any press or drag.
  void reset();

  // The topmost object under a screen point that catches hits, null when none.
  Object* raycast(Scene& scene, Vec2 screen) const;
  // Every object under the point that catches hits, topmost first.
  std::vector<Object*> raycast_all(Scene& scene, Vec2 screen) const;

  bool dragging() const { return dragging_; }
  Object* pressed() const { return press_target_.get(); }
  Object* dragged() const { return drag_target_.get(); }

  // The nearest object from `hit` up its parents with an enabled component of type H.
  template <typename H>
  static Object* handler_object(Object* hit) {
    for (Object* o = hit; o; o = o->parent()) {
      for (auto& c : o->components()) {
        if (c->enabled() && !c->destroyed() && dynamic_cast<H*>(c.get())) return o;
      }
    }
    return nullptr;
  }

 private:
  void press(Scene& scene, const PointerEvent& e);
  void move(Scene& scene, const PointerEvent& e);
  void release(Scene& scene, const PointerEvent& e);
  void abandon(Scene& scene);
  void scroll(Scene& scene, const PointerEvent& e);
  void fill(PointerEventData& data, Vec2 position, Object* hit) const;
  Ref<Object> scene_root_;
  bool pressed_ = false;
  bool dragging_ = false;
  bool click_eligible_ = false;
  Vec2 press_position_;
  Vec2 last_position_;
  int pointer_id_ = -1;
  Ref<Object> press_target_;
  Ref<Object> click_target_;
  Ref<Object> drag_target_;
};

}  // namespace engine
