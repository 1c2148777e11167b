#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_event.h"

namespace engine {

// Runs its click actions when pressed and released over it, unless it is not interactable
// (its own flag, or an opacity group above it). Tints its image: darker while held, grey
// and faded while not interactable.
class Button : public ComponentOf<Button>,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
 public:
  UiEvent<> on_click;
  Ref<Image> target_image;  // defaults to the image on the button's own object

  Color normal_tint = Color::white();
  Color pressed_tint{200, 200, 200, 255};
  Color disabled_tint{160, 160, 160, 128};

  void awake() override;
  void update() override;

  bool interactable() const { return interactable_; }
  void set_interactable(bool interactable);
  // Interactable and not inside a group that is not.
  bool is_interactable() const;
  // What a click does, also callable from code.
  void click();

  void on_pointer_down(PointerEventData& event) override;
  void on_pointer_up(PointerEventData& event) override;
  void on_pointer_click(PointerEventData& event) override;

 private:
  void refresh_look();
  bool interactable_ = true;
  bool held_ = false;
};

}  // namespace engine
