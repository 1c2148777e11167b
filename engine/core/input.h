#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

// Screen coordinates: logical pixels, origin at the top-left, y pointing down (as SDL reports
// them once scaled to the logical screen). Cameras convert them to the world.
enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int id = 0;
  Vec2 position;
  TouchPhase phase = TouchPhase::Began;
  bool ended() const { return phase == TouchPhase::Ended; }
};

struct InputEvent {
  enum class Kind {
    TouchDown,
    TouchMove,
    TouchUp,
    MouseDown,
    MouseMove,
    MouseUp,
    Back,
    Shortcut,
    FocusLost,
    Scroll,  // a mouse wheel over `position`, `scroll` notches (positive away from the player)
  };
  Kind kind;
  Vec2 position;
  int touch_id = 0;
  char key = 0;  // Shortcut: the letter, lower case
  float scroll = 0;
};

// Touches and the primary mouse button as they stand this frame. A platform back end (or a test
// script) queues events; the runtime applies them at the start of each frame.
class Input {
 public:
  // Touches down this frame, in the order they began; a touch that ended this frame is still
  // listed (with ended() true) and goes in the next frame.
  static const std::vector<Touch>& touches();
  static int touch_count();
  static const Touch& touch(int i);

  static bool mouse_went_down();  // the primary button was pressed this frame
  static bool mouse_went_up();    // released this frame
  static bool mouse_held();
  static Vec2 mouse_position();
  // The back key (a phone's back button, Escape on a desktop) was pressed this frame.
  static bool back_pressed();
  // A letter key was pressed with Ctrl (Cmd on a Mac) this frame: 'z' for Ctrl+Z.
  static bool shortcut_pressed(char key);
  // The window lost the keyboard focus this frame (the player switched away; a phone's app
  // went to the background).
  static bool focus_lost();

  // Events applied this frame, in order (pointer handling in the interface kit reads these).
  static const std::vector<InputEvent>& frame_events();

  // Feeding: queued until the next frame starts.
  static void push(InputEvent e);
  static void touch_down(int id, Vec2 position) {
    push({InputEvent::Kind::TouchDown, position, id});
  }
  static void touch_move(int id, Vec2 position) {
    push({InputEvent::Kind::TouchMove, position, id});
  }
  static void touch_up(int id, Vec2 position) { push({InputEvent::Kind::TouchUp, position, id}); }
  static void mouse_down(Vec2 position) { push({InputEvent::Kind::MouseDown, position}); }
  static void mouse_move(Vec2 position) { push({InputEvent::Kind::MouseMove, position}); }
  static void mouse_up(Vec2 position) { push({InputEvent::Kind::MouseUp, position}); }
  static void press_back() { push({InputEvent::Kind::Back, {}}); }
  static void shortcut(char key) { push({InputEvent::Kind::Shortcut, {}, 0, key}); }
  static void lose_focus() { push({InputEvent::Kind::FocusLost, {}}); }
  static void scroll(Vec2 position, float notches) {
    push({InputEvent::Kind::Scroll, position, 0, 0, notches});
  }

  // Called by the runtime at the start of a frame.
  static void new_frame();
  static void reset();
};

}  // namespace engine
