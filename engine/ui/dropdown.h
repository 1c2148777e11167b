#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace engine {

// A drop-down list: shows the selected entry in its caption; a click opens the list of
// entries above everything else, a click on an entry selects it, a click beside the list
// closes it. The selected index always lies within the entries (0 when there are none).
class Dropdown : public ComponentOf<Dropdown>, public PointerClickHandler {
 public:
  std::vector<std::string> options;
  UiEvent<int> on_value_changed;
  Ref<Text> caption;  // shows the selected entry; defaults to a Text below the own object

  int visible_entries = 6;  // more than this scroll
  int font_size = 40;
  Color list_color{40, 44, 60, 255};
  Color entry_color{60, 66, 90, 255};
  Color selected_color{90, 120, 200, 255};
  Color text_color = Color::white();

  void awake() override;
  void update() override;
  void on_destroy() override;

  int value() const;
  // Clamped into the entries; tells the listeners when the selection changes.
  void set_value(int index);
  void set_value_without_notify(int index);
  // The selected entry's text, "" when there are none.
  std::string selected_text() const;
  void add_options(const std::vector<std::string>& entries);
  void clear_options();
  // Shows the selected entry in the caption (after `options` was changed directly).
  void refresh_shown_value();

  bool interactable() const { return interactable_; }
  void set_interactable(bool interactable) { interactable_ = interactable; }
  bool is_interactable() const;

  void show();
  void hide();
  bool is_expanded() const { return static_cast<bool>(list_); }
  // The open list's object, null when closed.
  Object* list() const { return list_.get(); }

  void on_pointer_click(PointerEventData& event) override;

 private:
  int value_ = 0;
  bool interactable_ = true;
  Ref<Object> list_;
  Ref<Object> blocker_;
};

}  // namespace engine
