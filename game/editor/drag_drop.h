#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "game/editor/main_shipeditr_script.h"

namespace game {

// On every part object of the editor: a press selects the part, a drag carries it above
// everything else, and the slot it is dropped on decides where it goes. A part let go
// where nothing takes it glides back to the slot its name gives.
class DragDrop : public engine::ComponentOf<DragDrop>,
                 public engine::PointerDownHandler,
                 public engine::PointerUpHandler,
                 public engine::BeginDragHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler {
 public:
  static constexpr float kDragOpacity = 0.6f;
  static constexpr float kGlideSeconds = 0.18f;

  engine::Ref<engine::Canvas> canvas;      // the interface's canvas, set in the template
  engine::Ref<Main_ShipEditr_Script> SE;   // the controller, set in the template
  engine::Ref<engine::CanvasGroup> group;  // own opacity group
  engine::Ref<engine::Image> this_image;   // own image: the selection highlight
  engine::Ref<engine::Canvas> lift;        // own canvas: draws the part above all while on

  void awake() override;
  void update() override;
  void visit_refs(engine::RefVisitor& v) override;

  void on_pointer_down(engine::PointerEventData& event) override;
  void on_pointer_up(engine::PointerEventData& event) override;
  void on_begin_drag(engine::PointerEventData& event) override;
  void on_drag(engine::PointerEventData& event) override;
  void on_end_drag(engine::PointerEventData& event) override;

  // A drop target took the part during this drag (it was placed or sent back).
  void mark_dropped() { dropped_ = true; }
  // Puts the part at once where it belongs, or glides it there from where it is.
  void snap_to(engine::Vec2 world);
  void glide_to(engine::Vec2 world);
  bool dragging() const { return dragging_; }
  bool gliding() const { return gliding_; }
  // Opaque, catching hits, drawn in its place: how a part looks when nobody holds it.
  void rest();

 private:
  void set_lifted(bool lifted);

  bool dragging_ = false;
  bool dropped_ = false;
  engine::Vec2 grab_local_;    // the part's local position when the drag began
  engine::Vec2 grab_pointer_;  // the pointer's screen position when it went down
  bool gliding_ = false;
  bool caught_ = false;  // pressed while gliding home, not yet carried
  float glide_time_ = 0;
  engine::Vec2 glide_from_;
  engine::Vec2 glide_to_;
};

}  // namespace game
