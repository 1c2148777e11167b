/*
 * Pointer events set or clear a held flag, and refresh_look turns that flag and the interactable
 * state into the image's tint. Clicks from the pointer and from code both go through click().
 */
#include "engine/ui/button.h"

#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

void Button::awake() {
  if (!target_image) target_image = Ref<Image>(object()->get_component<Image>());
  refresh_look();
}

// Polled, as a group above can change without telling the button.
void Button::update() {
  refresh_look();
}

void Button::set_interactable(bool interactable) {
  interactable_ = interactable;
  // Dropped here, so that enabling the button again mid-press does not show it held.
  if (!interactable) held_ = false;
  refresh_look();
}

bool Button::is_interactable() const {
  return interactable_ && CanvasGroup::interactable_at(object());
}

void Button::click() {
  if (is_interactable() && enabled()) on_click.invoke();
}

void Button::on_pointer_down(PointerEventData&) {
  held_ = is_interactable();
  refresh_look();
}

void Button::on_pointer_up(PointerEventData&) {
  held_ = false;
  refresh_look();
}

void Button::on_pointer_click(PointerEventData&) {
  click();
}

void Button::refresh_look() {
  // An image added after the button is found here.
  if (!target_image) target_image = Ref<Image>(object()->get_component<Image>());
  Image* image = target_image.get();
  if (!image) return;
  // Disabled comes before held: a group may turn off during a press.
  image->control_tint = !is_interactable() ? disabled_tint : held_ ? pressed_tint : normal_tint;
}

}  // namespace engine
