/*
 * Holds a selected index and, while open, two temporary child objects: a transparent blocker over
 * the whole view and, one canvas order higher, the list with a button per entry. show() builds
 * both, hide() destroys them, and a click on an entry closes the list before going through
 * set_value(). The index is clamped on reading and the caption rewritten on each update, so
 * options may be edited directly.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"

namespace engine {

namespace {
// Above every other canvas; the blocker sits right below the list.
constexpr int kListOrder = 30000;
}  // namespace

void Dropdown::awake() {
  if (!caption) caption = Ref<Text>(object()->get_component_in_children<Text>());
  refresh_shown_value();
}

void Dropdown::update() {
  refresh_shown_value();
}

void Dropdown::on_destroy() {
  hide();
}

int Dropdown::value() const {
  int n = static_cast<int>(options.size());
  return n == 0 ? 0 : std::clamp(value_, 0, n - 1);
}

void Dropdown::set_value(int index) {
  // Clamped values are compared: with three options and entry 2 selected, set_value(9) lands on 2
  // again and the listeners hear nothing.
  int before = value();
  set_value_without_notify(index);
  if (value() != before) on_value_changed.invoke(value());
}

void Dropdown::set_value_without_notify(int index) {
  value_ = index;
  value_ = value();
  refresh_shown_value();
}

std::string Dropdown::selected_text() const {
  return options.empty() ? std::string() : options[value()];
}

void Dropdown::add_options(const std::vector<std::string>& entries) {
  options.insert(options.end(), entries.begin(), entries.end());
  refresh_shown_value();
}

void Dropdown::clear_options() {
  options.clear();
  value_ = 0;
  refresh_shown_value();
}

void Dropdown::refresh_shown_value() {
  // The clamped index is written back, so a selection cut off by a shrinking list does not return
  // when the list grows again.
  value_ = value();
  if (Text* t = caption.get()) t->text = selected_text();
}

bool Dropdown::is_interactable() const {
  return interactable_ && CanvasGroup::interactable_at(object());
}

void Dropdown::on_pointer_click(PointerEventData&) {
  if (!is_interactable() || !enabled()) return;
  if (is_expanded()) {
    hide();
  } else {
    show();
  }
}

void Dropdown::hide() {
  if (Object* l = list_.get()) l->scene().destroy(l);
  if (Object* b = blocker_.get()) b->scene().destroy(b);
  // Cleared at once, so is_expanded() turns false here, whenever the objects themselves are
  // removed.
  list_ = nullptr;
  blocker_ = nullptr;
}

void Dropdown::show() {
  // Calling show() on an open list rebuilds it instead of adding a second one.
  hide();
  Object* self = object();
  Scene& scene = self->scene();
  const RectTransform* own = self->rect();
  if (!own) return;
  float width = own->width(), entry_height = own->height();
  Vec2 scale = self->lossy_scale();
  // The blocker is a child and takes on this object's scale; dividing its size by that scale
  // undoes it. A scale of 0 counts as 1 to avoid dividing by zero.
  float sx = scale.x != 0 ? scale.x : 1, sy = scale.y != 0 ? scale.y : 1;

  // A click anywhere beside the list closes it.
  Object* blocker = scene.create_ui_object("Dropdown Blocker", self);
  auto* blocker_canvas = blocker->add_component<Canvas>();
  blocker_canvas->override_sorting = true;
  blocker_canvas->sorting_order = kListOrder - 1;
  const Camera& camera = scene.camera();
  blocker->rect()->anchored_position = {0, 0};
  blocker->rect()->set_size(camera.half_width() * 2 / sx, camera.half_height * 2 / sy);
  blocker->set_position(camera.position);
  // Fully transparent, but the hit test needs an image or text on the object.
  blocker->add_component<Image>()->color = Color{0, 0, 0, 0};
  // The listeners hold a Ref, not a bare pointer, and do nothing once the dropdown is gone.
  Ref<Dropdown> me(this);
  blocker->add_component<Button>()->on_click.add_listener([me] {
    if (Dropdown* d = me.get()) d->hide();
  });
  blocker_ = Ref<Object>(blocker);

  int count = static_cast<int>(options.size());
  // Ten options with six visible show 6, and no options still show 1. The inner max keeps the
  // bounds of std::clamp in order.
  int shown = std::clamp(count, 1, std::max(visible_entries, 1));
  Object* list = scene.create_ui_object("Dropdown List", self);
  auto* canvas = list->add_component<Canvas>();
  canvas->override_sorting = true;
  canvas->sorting_order = kListOrder;
  RectTransform* lr = list->rect();
  lr->anchor_min = lr->anchor_max = {0, 0};
  lr->pivot = {0, 1};
  lr->anchored_position = {0, 0};
  lr->set_size(width, entry_height * shown);
  list->add_component<Image>()->color = list_color;
  auto* scroll = list->add_component<ScrollView>();

  Object* content = scene.create_ui_object("Content", list);
  RectTransform* cr = content->rect();
  cr->anchor_min = cr->anchor_max = {0, 1};
  cr->pivot = {0, 1};
  cr->anchored_position = {0, 0};
  cr->set_size(width, entry_height * std::max(count, 1));
  scroll->content = Ref<Object>(content);

  for (int i = 0; i < count; ++i) {
    Object* entry =
        scene.create_ui_object("Item " + std::to_string(i) + ": " + options[i], content);
    RectTransform* er = entry->rect();
    er->anchor_min = er->anchor_max = {0, 1};
    er->pivot = {0, 1};
    er->anchored_position = {0, -entry_height * i};
    er->set_size(width, entry_height - 2);
    entry->add_component<Image>()->color = i == value() ? selected_color : entry_color;
    entry->add_component<Button>()->on_click.add_listener([me, i] {
      if (Dropdown* d = me.get()) {
        // Closed first: a listener of on_value_changed may call show(), and a later hide() would
        // close that new list.
        d->hide();
        d->set_value(i);
      }
    });
    Object* label = scene.create_ui_object("Item Label", entry);
    RectTransform* tr = label->rect();
    tr->anchor_min = {0, 0};
    tr->anchor_max = {1, 1};
    tr->size = {-24, 0};  // a margin on both sides
    tr->anchored_position = {0, 0};
    label->add_component<Text>(options[i], font_size, text_color, TextAlignment::MiddleLeft);
  }
  // The selected entry in view.
  if (count > shown) {
    // Ten entries with six shown leave four to scroll, so value 2 gives 1 - 2 / 4 = 0.5.
    scroll->set_vertical_normalized_position(1.0f - static_cast<float>(value()) / (count - shown));
  }
  list_ = Ref<Object>(list);
}

}  // namespace engine
