/*
 * Turns queued input events into one snapshot per frame. Pushing only appends to a queue;
 * new_frame clears the one-frame flags, takes over the whole queue and replays it in order, and
 * the getters read the result from a single static state. An event pushed after new_frame
 * therefore shows up only at the next call.
 */
#include "engine/core/input.h"

#include <algorithm>

namespace engine {
namespace {

struct State {
  std::vector<Touch> touches;
  std::vector<InputEvent> queued;
  std::vector<InputEvent> applied;
  bool went_down = false;
  bool went_up = false;
  // Carries over between frames, as the mouse position does, so a button kept down needs no
  // further events.
  bool held = false;
  bool back = false;
  bool focus_lost = false;
  std::vector<char> shortcuts;
  Vec2 mouse;
};

State& state() {
  static State s;
  return s;
}

// Skips ended touches, so an id lifted and pressed again within one frame gets a second entry
// beside the ended one. The pointer holds only until the list next changes size.
Touch* find_touch(int id) {
  for (auto& t : state().touches)
    if (t.id == id && !t.ended()) return &t;
  return nullptr;
}

}  // namespace

const std::vector<Touch>& Input::touches() {
  return state().touches;
}
int Input::touch_count() {
  return static_cast<int>(state().touches.size());
}
const Touch& Input::touch(int i) {
  return state().touches.at(static_cast<size_t>(i));
}
bool Input::mouse_went_down() {
  return state().went_down;
}
bool Input::mouse_went_up() {
  return state().went_up;
}
bool Input::mouse_held() {
  return state().held;
}
Vec2 Input::mouse_position() {
  return state().mouse;
}
bool Input::back_pressed() {
  return state().back;
}
bool Input::shortcut_pressed(char key) {
  const auto& keys = state().shortcuts;
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}
bool Input::focus_lost() {
  return state().focus_lost;
}
const std::vector<InputEvent>& Input::frame_events() {
  return state().applied;
}

void Input::push(InputEvent e) {
  state().queued.push_back(e);
}

void Input::new_frame() {
  State& s = state();
  s.went_down = false;
  s.went_up = false;
  s.back = false;
  s.focus_lost = false;
  s.shortcuts.clear();
  // Must run before the phases are reset: a touch set back to Stationary would no longer count as
  // ended and would stay for good.
  std::erase_if(s.touches, [](const Touch& t) { return t.ended(); });
  for (auto& t : s.touches)
    t.phase = TouchPhase::Stationary;
  s.applied.clear();
  // The swap hands the emptied buffer back to the queue, so both lists keep their room.
  s.applied.swap(s.queued);
  for (const InputEvent& e : s.applied) {
    switch (e.kind) {
      case InputEvent::Kind::TouchDown:
        if (Touch* t = find_touch(e.touch_id)) {
          // A down for a finger already down: the platform missed its up; treat it as a move.
          t->position = e.position;
          t->phase = TouchPhase::Moved;
        } else {
          s.touches.push_back({e.touch_id, e.position, TouchPhase::Began});
        }
        break;
      case InputEvent::Kind::TouchMove:
        if (Touch* t = find_touch(e.touch_id)) {
          t->position = e.position;
          // A finger that lands and moves in one frame stays Began, so its start is still seen.
          if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        }
        break;
      case InputEvent::Kind::TouchUp:
        if (Touch* t = find_touch(e.touch_id)) {
          t->position = e.position;
          t->phase = TouchPhase::Ended;
        }
        break;
      case InputEvent::Kind::MouseDown:
        s.mouse = e.position;
        s.held = true;
        s.went_down = true;
        break;
      case InputEvent::Kind::MouseMove:
        s.mouse = e.position;
        break;
      case InputEvent::Kind::MouseUp:
        s.mouse = e.position;
        s.held = false;
        // A press and release in one frame leave both flags set with held false, so a quick click
        // still registers.
        s.went_up = true;
        break;
      case InputEvent::Kind::Back:
        s.back = true;
        break;
      case InputEvent::Kind::Shortcut:
        s.shortcuts.push_back(e.key);
        break;
      case InputEvent::Kind::FocusLost:
        s.focus_lost = true;
        break;
      case InputEvent::Kind::Scroll:
        break;  // the interface's (EventSystem)
    }
  }
}

void Input::reset() {
  // Also drops events still queued, and puts the mouse back at the zero position.
  state() = State{};
}

}  // namespace engine
