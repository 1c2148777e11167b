#pragma once

#include "engine/core/math.h"

namespace engine {

class Object;

// What a pointer event handler is told. Positions are screen coordinates as Input gives them
// (logical pixels, origin top left, y down); the movement has y pointing up, as interface
// positions do, so a dragged element follows with anchored_position += delta / scale_factor.
struct PointerEventData {
  Vec2 position;              // where the pointer is now
  Vec2 press_position;        // where it went down
  Vec2 delta;                 // movement since the last drag move, screen units, y up
  float scroll = 0;           // wheel notches, positive away from the player
  Object* hit = nullptr;      // topmost object under the pointer that catches hits
  Object* pressed = nullptr;  // the object that took the press
  Object* dragged = nullptr;  // the object being dragged, during a drag
  bool dragging = false;
  int pointer_id = 0;  // -1 the mouse, else a finger
};

// A component takes part in pointer events by deriving from the handlers it wants. An event
// goes to the topmost object under the pointer that catches hits, or to its nearest parent
// with an enabled component that handles it.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void on_pointer_down(PointerEventData& event) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void on_pointer_up(PointerEventData& event) = 0;
};

// Pressed and released over the same handler, without a drag in between.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void on_pointer_click(PointerEventData& event) = 0;
};

class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void on_begin_drag(PointerEventData& event) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void on_drag(PointerEventData& event) = 0;
};

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void on_end_drag(PointerEventData& event) = 0;
};

class DropHandler {
 public:
  virtual ~DropHandler() = default;
  virtual void on_drop(PointerEventData& event) = 0;
};

class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void on_scroll(PointerEventData& event) = 0;
};

}  // namespace engine
