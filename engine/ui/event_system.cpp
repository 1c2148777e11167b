/*
 * Turns a frame's input into calls on the interface's pointer handlers. The installed input
 * handler translates input events, adds queued scrolls and gives them to process(), which runs
 * press, move, release or scroll. A press picks its down, click and drag targets from the topmost
 * hit and keeps them as Refs; later moves and the release work on those targets, while a drop goes
 * to what lies under the pointer. One pointer owns the press at a time, until release() or
 * abandon() ends it.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_walk.h"
#include "engine/ui/rect_geometry.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// Calls `fn` on every enabled component of the object that is an H (none for a null object).
template <typename H, typename Fn>
void execute(Object* object, Fn&& fn) {
  if (!object) return;
  std::vector<Ref<Component>> handlers;
  for (auto& owned : object->components()) {
    // Handler interfaces stand beside Component as separate bases, so a dynamic cast is what finds
    // them.
    if (owned->enabled() && !owned->destroyed() && dynamic_cast<H*>(owned.get())) {
      handlers.emplace_back(owned.get());
    }
  }
  // Handlers may add or remove components; each is checked again before it runs. A handler
  // (or a click action it runs) that throws is logged like any other step.
  for (auto& ref : handlers) {
    Component* c = ref.get();
    if (c && c->enabled() && !c->destroyed()) {
      Scene::guarded(*c, "pointer event", [&] { fn(*dynamic_cast<H*>(c)); });
    }
  }
}

// An image that is no raycast target does not end the search: the text is still asked.
bool catches_hits(Object* object) {
  if (auto* image = object->get_component<Image>();
      image && image->enabled() && image->raycast_target) {
    return true;
  }
  auto* text = object->get_component<Text>();
  return text && text->enabled() && text->raycast_target;
}

}  // namespace

EventSystem& EventSystem::get() {
  static EventSystem system;
  return system;
}

namespace {
std::vector<PointerEvent>& queued_scrolls() {
  static std::vector<PointerEvent> q;
  return q;
}
}  // namespace

// Resets the shared instance and drops scrolls left from before, so that no half-finished press
// carries over into the new runtime.
void EventSystem::install(Runtime& runtime) {
  get().reset();
  queued_scrolls().clear();
  runtime.set_input_handler("pointer events", [](Scene& scene) {
    std::vector<PointerEvent> events;
    for (const InputEvent& e : Input::frame_events()) {
      PointerEvent p;
      p.position = e.position;
      bool mouse = false;
      switch (e.kind) {
        case InputEvent::Kind::TouchDown:
          p.kind = PointerEvent::Kind::Down;
          break;
        case InputEvent::Kind::TouchMove:
          p.kind = PointerEvent::Kind::Move;
          break;
        case InputEvent::Kind::TouchUp:
          p.kind = PointerEvent::Kind::Up;
          break;
        case InputEvent::Kind::MouseDown:
          p.kind = PointerEvent::Kind::Down, mouse = true;
          break;
        case InputEvent::Kind::MouseMove:
          p.kind = PointerEvent::Kind::Move, mouse = true;
          break;
        case InputEvent::Kind::MouseUp:
          p.kind = PointerEvent::Kind::Up, mouse = true;
          break;
        case InputEvent::Kind::Scroll:
          p.kind = PointerEvent::Kind::Scroll, mouse = true;
          p.scroll = e.scroll;
          break;
        default:
          continue;  // not the pointer
      }
      // The mouse gets -1, the id queue_scroll() uses too, and a touch its own, so process() can
      // tell which pointer holds the press.
      p.pointer_id = mouse ? -1 : e.touch_id;
      events.push_back(p);
    }
    auto& scrolls = queued_scrolls();
    events.insert(events.end(), scrolls.begin(), scrolls.end());
    // Emptied before handlers run, so a scroll queued by one of them waits for the next call.
    scrolls.clear();
    if (!events.empty()) get().process(scene, events);
  });
}

void EventSystem::queue_scroll(Vec2 position, float notches) {
  queued_scrolls().push_back({PointerEvent::Kind::Scroll, position, -1, notches});
}

// Forgets a press without telling its handlers; abandon() is the way that does tell them.
void EventSystem::reset() {
  scene_root_ = Ref<Object>();
  pressed_ = dragging_ = click_eligible_ = false;
  press_target_ = click_target_ = drag_target_ = Ref<Object>();
}

std::vector<Object*> EventSystem::raycast_all(Scene& scene, Vec2 screen) const {
  // The interface's one walk, as drawing takes it: the last object met is drawn on top.
  const Camera camera = scene.camera();
  const Vec2 world = camera.screen_to_world(screen);
  std::vector<Object*> hits;
  walk_interface(scene.root(), camera, [&](const InterfaceStep& step) {
    Object* object = step.object;
    // The clip is tested at the screen point, the rectangle at the point carried into the object's
    // own space, where its sides are straight.
    if (step.catches_hits && (!step.clip || step.clip->contains(screen)) && object->rect() &&
        catches_hits(object) &&
        local_rect_contains(local_rect(object), object->inverse_transform_point(world))) {
      hits.push_back(object);
    }
    return true;
  });
  std::reverse(hits.begin(), hits.end());
  return hits;
}

Object* EventSystem::raycast(Scene& scene, Vec2 screen) const {
  auto hits = raycast_all(scene, screen);
  return hits.empty() ? nullptr : hits.front();
}

void EventSystem::fill(PointerEventData& data, Vec2 position, Object* hit) const {
  data.position = position;
  data.press_position = press_position_;
  data.hit = hit;
  data.pressed = press_target_.get();
  // A drag target is known from the press on, but reported only once the drag has begun.
  data.dragged = dragging_ ? drag_target_.get() : nullptr;
  data.dragging = dragging_;
  data.pointer_id = pointer_id_;
}

void EventSystem::process(Scene& scene, const std::vector<PointerEvent>& events) {
  // Targets belong to one scene, so a press does not survive a change of root.
  if (scene_root_.get() != &scene.root()) {
    reset();
    scene_root_ = Ref<Object>(&scene.root());
  }
  for (const PointerEvent& e : events) {
    switch (e.kind) {
      case PointerEvent::Kind::Down:
        // The pointer that is down goes down again: its release was lost (the window lost
        // the mouse, the system took the finger). End that press so the interface is not
        // stuck in it, without a click or a drop.
        if (pressed_ && e.pointer_id == pointer_id_) abandon(scene);
        // While one pointer is down, presses of others are ignored.
        if (!pressed_) press(scene, e);
        break;
      case PointerEvent::Kind::Move:
        if (pressed_ && e.pointer_id == pointer_id_) move(scene, e);
        break;
      case PointerEvent::Kind::Up:
        if (pressed_ && e.pointer_id == pointer_id_) {
          // A release can come at a new position; moving there first lets it begin or continue the
          // drag before it ends.
          move(scene, e);
          release(scene, e);
        }
        break;
      case PointerEvent::Kind::Scroll:
        scroll(scene, e);
        break;
    }
  }
}

void EventSystem::press(Scene& scene, const PointerEvent& e) {
  Object* hit = raycast(scene, e.position);
  pressed_ = true;
  dragging_ = false;
  press_position_ = last_position_ = e.position;
  pointer_id_ = e.pointer_id;
  Object* down = handler_object<PointerDownHandler>(hit);
  click_target_ = Ref<Object>(handler_object<PointerClickHandler>(hit));
  Object* drag = handler_object<BeginDragHandler>(hit);
  if (!drag) drag = handler_object<DragHandler>(hit);
  drag_target_ = Ref<Object>(drag);
  // Without a down handler the click target counts as pressed, so pointer-up can still be looked
  // up from it.
  press_target_ = Ref<Object>(down ? down : click_target_.get());
  click_eligible_ = true;
  PointerEventData data;
  fill(data, e.position, hit);
  execute<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.on_pointer_down(data); });
}

void EventSystem::move(Scene& scene, const PointerEvent& e) {
  // Screen y points down; the movement handed on points up, as the interface does.
  Vec2 delta{e.position.x - last_position_.x, last_position_.y - e.position.y};
  // The distance is taken from the press point, so slow movement adds up: with a threshold of 10,
  // two steps of 6 in one direction begin the drag at 12, with a delta of 6.
  if (!dragging_ && drag_target_ && (e.position - press_position_).length() >= drag_threshold) {
    dragging_ = true;
    // A drag is no click, unless what is dragged is what was to be clicked.
    if (click_target_.get() != drag_target_.get()) click_eligible_ = false;
    PointerEventData data;
    fill(data, e.position, raycast(scene, e.position));
    data.delta = delta;
    execute<BeginDragHandler>(drag_target_.get(),
                              [&](BeginDragHandler& h) { h.on_begin_drag(data); });
  }
  // Not an else: the event that begins a drag also moves it.
  if (dragging_ && (delta.x != 0 || delta.y != 0)) {
    PointerEventData data;
    fill(data, e.position, nullptr);
    data.delta = delta;
    execute<DragHandler>(drag_target_.get(), [&](DragHandler& h) { h.on_drag(data); });
  }
  last_position_ = e.position;
}

void EventSystem::release(Scene& scene, const PointerEvent& e) {
  Object* hit = raycast(scene, e.position);
  PointerEventData data;
  fill(data, e.position, hit);
  // Up comes first, then click, drop and end of drag. One data object, filled before the first of
  // them, serves all four, so each is handed the same hit and drag target.
  execute<PointerUpHandler>(handler_object<PointerUpHandler>(press_target_.get()),
                            [&](PointerUpHandler& h) { h.on_pointer_up(data); });
  // Read after pointer-up, since that handler may have destroyed the object.
  Object* click = click_target_.get();
  // A click needs the release to lead to the same click handler object as the press did.
  if (click_eligible_ && click && handler_object<PointerClickHandler>(hit) == click) {
    execute<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.on_pointer_click(data); });
  }
  if (dragging_) {
    execute<DropHandler>(handler_object<DropHandler>(hit),
                         [&](DropHandler& h) { h.on_drop(data); });
    execute<EndDragHandler>(drag_target_.get(), [&](EndDragHandler& h) { h.on_end_drag(data); });
  }
  pressed_ = dragging_ = click_eligible_ = false;
  press_target_ = click_target_ = drag_target_ = Ref<Object>();
}

// Pointer-up and end of drag still go out, at the last known position and with no hit, so that a
// button lets go of its held look and a dragged object learns that its drag is over.
void EventSystem::abandon(Scene&) {
  PointerEventData data;
  fill(data, last_position_, nullptr);
  execute<PointerUpHandler>(handler_object<PointerUpHandler>(press_target_.get()),
                            [&](PointerUpHandler& h) { h.on_pointer_up(data); });
  if (dragging_) {
    execute<EndDragHandler>(drag_target_.get(), [&](EndDragHandler& h) { h.on_end_drag(data); });
  }
  pressed_ = dragging_ = click_eligible_ = false;
  press_target_ = click_target_ = drag_target_ = Ref<Object>();
}

// Goes by what lies under the pointer now and leaves the press state alone, so a scroll can arrive
// in the middle of a drag.
void EventSystem::scroll(Scene& scene, const PointerEvent& e) {
  Object* hit = raycast(scene, e.position);
  PointerEventData data;
  fill(data, e.position, hit);
  data.scroll = e.scroll;
  execute<ScrollHandler>(handler_object<ScrollHandler>(hit),
                         [&](ScrollHandler& h) { h.on_scroll(data); });
}

}  // namespace engine
