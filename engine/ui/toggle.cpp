/*
 * Keeps an on/off state and mirrors it in two images. A click goes through set_is_on, which stores
 * the value and refreshes the look before telling the listeners. The look is also refreshed on
 * every update.
 */
#include "engine/ui/toggle.h"

#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

void Toggle::awake() {
  if (!background) background = Ref<Image>(object()->get_component<Image>());
  refresh_look();
}

// Polled, as the canvas group check reads state that can change without a call to this toggle.
void Toggle::update() {
  refresh_look();
}

void Toggle::set_is_on(bool on) {
  // An unchanged value tells nobody, so listeners that set it back to itself cannot loop.
  if (on == is_on_) return;
  set_is_on_without_notify(on);
  on_value_changed.invoke(on);
}

void Toggle::set_is_on_without_notify(bool on) {
  is_on_ = on;
  refresh_look();
}

void Toggle::set_interactable(bool interactable) {
  interactable_ = interactable;
  refresh_look();
}

bool Toggle::is_interactable() const {
  return interactable_ && CanvasGroup::interactable_at(object());
}

void Toggle::on_pointer_click(PointerEventData&) {
  if (is_interactable() && enabled()) set_is_on(!is_on_);
}

void Toggle::refresh_look() {
  if (Image* g = graphic.get()) g->set_enabled(is_on_);
  if (Image* b = background.get()) {
    b->control_tint = is_interactable() ? Color::white() : disabled_tint;
  }
}

}  // namespace engine
