#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_event.h"

namespace engine {

// On or off. A click flips it while it is interactable. Its look: `graphic` (a check mark,
// a filled star) is shown exactly while it is on.
class Toggle : public ComponentOf<Toggle>, public PointerClickHandler {
 public:
  UiEvent<bool> on_value_changed;
  Ref<Image> graphic;
  Ref<Image> background;  // tinted grey while not interactable; defaults to the own image
  Color disabled_tint{160, 160, 160, 128};

  void awake() override;
  void update() override;

  bool is_on() const { return is_on_; }
  // Tells the listeners when the value changes.
  void set_is_on(bool on);
  void set_is_on_without_notify(bool on);

  bool interactable() const { return interactable_; }
  void set_interactable(bool interactable);
  bool is_interactable() const;

  void on_pointer_click(PointerEventData& event) override;

 private:
  void refresh_look();
  bool is_on_ = false;
  bool interactable_ = true;
};

}  // namespace engine
