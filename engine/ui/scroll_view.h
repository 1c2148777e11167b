#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class Object;

// Shows a part of a content rectangle larger than its own, which it clips to; dragging or
// the wheel moves the content, never past its edges. The content is a child object with a
// rectangle, usually anchored at the top.
class ScrollView : public ComponentOf<ScrollView>,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
 public:
  Ref<Object> content;
  bool horizontal = false;
  bool vertical = true;
  float scroll_sensitivity = 80;  // screen units per wheel notch

  void start() override;

  // 1 shows the top of the content, 0 the bottom.
  float vertical_normalized_position() const;
  void set_vertical_normalized_position(float position);
  // Moves the content by a movement in screen units (y up), then keeps it within bounds.
  void scroll_by(Vec2 screen_delta);
  bool dragging() const { return dragging_; }

  void on_begin_drag(PointerEventData& event) override;
  void on_drag(PointerEventData& event) override;
  void on_end_drag(PointerEventData& event) override;
  void on_scroll(PointerEventData& event) override;

 private:
  // The content's bounds in the view's local space.
  Rect content_bounds() const;
  void move_content(Vec2 view_local_delta);
  void clamp();
  bool dragging_ = false;
};

}  // namespace engine
