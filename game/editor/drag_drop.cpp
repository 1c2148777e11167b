#include "game/editor/drag_drop.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "game/editor/main_shipeditr_script.h"

namespace game {

void DragDrop::awake() {
  group = object()->get_component<engine::CanvasGroup>();
  if (!group) group = object()->add_component<engine::CanvasGroup>();
  this_image = object()->get_component<engine::Image>();
  lift = object()->get_component<engine::Canvas>();
  if (!lift) {
    engine::Canvas* c = object()->add_component<engine::Canvas>();
    c->override_sorting = true;
    c->sorting_order = 50;
    lift = c;
  }
  // A clone of a part caught mid-drag (a palette copy) starts at rest.
  dragging_ = dropped_ = gliding_ = caught_ = false;
  set_lifted(false);
}

void DragDrop::visit_refs(engine::RefVisitor& v) {
  v(canvas);
  v(SE);
  v(group);
  v(this_image);
  v(lift);
}

void DragDrop::set_lifted(bool lifted) {
  if (engine::Canvas* c = lift.get()) c->set_enabled(lifted);
}

void DragDrop::rest() {
  if (engine::CanvasGroup* g = group.get()) {
    g->alpha = 1;
    g->blocks_raycasts = true;
  }
  if (!gliding_) set_lifted(false);
}

void DragDrop::on_pointer_down(engine::PointerEventData&) {
  // Caught while gliding home: it stays where the finger found it, its name says its slot.
  caught_ = gliding_;
  gliding_ = false;
  if (Main_ShipEditr_Script* se = SE.get()) se->select_part(object());
}

void DragDrop::on_pointer_up(engine::PointerEventData&) {
  // Caught and let go without a drag: it goes on home rather than stay between slots.
  if (caught_ && !dragging_) {
    if (Main_ShipEditr_Script* se = SE.get()) se->return_part_to_original_location(object());
  }
  caught_ = false;
}

void DragDrop::on_begin_drag(engine::PointerEventData& event) {
  dragging_ = true;
  dropped_ = false;
  gliding_ = false;
  caught_ = false;
  grab_local_ = object()->local_position();
  grab_pointer_ = event.press_position;
  if (engine::CanvasGroup* g = group.get()) {
    g->alpha = kDragOpacity;
    g->blocks_raycasts = false;  // the drop reaches what lies beneath
  }
  set_lifted(true);
  on_drag(event);
}

void DragDrop::on_drag(engine::PointerEventData& event) {
  if (!dragging_) return;
  // The part keeps the offset it had from the pointer when it was pressed, so it neither
  // jumps to the pointer nor lags behind the distance a drag needs to begin.
  const float scale = canvas ? canvas->scale_factor() : 1.0f;
  const engine::Vec2 moved{event.position.x - grab_pointer_.x, grab_pointer_.y - event.position.y};
  object()->set_local_position(grab_local_ + moved / scale);
}

void DragDrop::on_end_drag(engine::PointerEventData&) {
  dragging_ = false;
  rest();
  if (!dropped_) {
    if (Main_ShipEditr_Script* se = SE.get()) se->return_part_to_original_location(object());
  }
  dropped_ = false;
}

void DragDrop::snap_to(engine::Vec2 world) {
  gliding_ = false;
  object()->set_position(world);
  if (!dragging_) set_lifted(false);
}

void DragDrop::glide_to(engine::Vec2 world) {
  glide_from_ = object()->position();
  glide_to_ = world;
  glide_time_ = 0;
  gliding_ = (glide_to_ - glide_from_).length() > 0.5f;
  if (!gliding_) snap_to(world);
  if (gliding_) set_lifted(true);  // above the slots it passes over
}

void DragDrop::update() {
  if (!gliding_) return;
  glide_time_ += engine::Time::delta();
  const float t = std::min(glide_time_ / kGlideSeconds, 1.0f);
  const float eased = 1 - (1 - t) * (1 - t);
  object()->set_position(engine::lerp(glide_from_, glide_to_, eased));
  if (t >= 1) {
    gliding_ = false;
    if (!dragging_) set_lifted(false);
  }
}

}  // namespace game
