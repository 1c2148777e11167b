/*
 * Builds a demonstration scene in code: a canvas of 1080 by 1920 units filled from the top down
 * with buttons, toggles, a drop-down, a scroll view, opacity panels, drag and drop, and pictures.
 * Small helpers make an object with a rectangle and then add its components. Controls report what
 * happens through listeners or pointer handlers that rewrite a text on the canvas. These hold Ref
 * handles and check them before each use, since they run long after the builder has returned.
 */
#include "engine/ui/gallery.h"

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/frame_animation.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {

namespace {

constexpr Color kPanel{30, 36, 58, 230};
constexpr Color kLabel{220, 228, 255, 255};
constexpr Color kAccent{255, 210, 90, 255};

Object* element(Scene& scene, const std::string& name, Object* parent, Vec2 position, Vec2 size) {
  Object* o = scene.create_ui_object(name, parent);
  o->rect()->size = size;
  o->rect()->anchored_position = position;
  return o;
}

Object* label(Scene& scene, Object* parent, const std::string& text, Vec2 position, Vec2 size,
              int font_size = 36, TextAlignment align = TextAlignment::MiddleCenter,
              Color color = kLabel) {
  Object* o = element(scene, "Label", parent, position, size);
  o->add_component<Text>(text, font_size, color, align);
  return o;
}

Object* button(Scene& scene, Object* parent, const std::string& text, Vec2 position, Vec2 size) {
  Object* o = element(scene, "Button " + text, parent, position, size);
  o->add_component<Image>("images/Button");
  o->add_component<Button>();
  Object* l = label(scene, o, text, {0, 0}, size, 40);
  // Stretching comes after label() has set a fixed size, so the label follows the button's
  // rectangle from here on.
  l->rect()->stretch_to_parent();
  return o;
}

// A part that follows the pointer while dragged and lets the drop reach what lies beneath.
class GalleryDraggable : public ComponentOf<GalleryDraggable>,
                         public PointerDownHandler,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler {
 public:
  Ref<Text> status;
  void on_pointer_down(PointerEventData&) override {
    if (Text* t = status.get()) t->text = "Pressed " + object()->name();
  }
  void on_begin_drag(PointerEventData&) override {
    // The object must carry a CanvasGroup, as the pointer is used unchecked here and in
    // on_end_drag; build_ui_gallery adds one to the part.
    auto* group = object()->get_component<CanvasGroup>();
    group->alpha = 0.6f;
    // The part stays under the pointer for the whole drag, so while it caught hits it would hide
    // the slot from the drop.
    group->blocks_raycasts = false;
  }
  void on_drag(PointerEventData& event) override {
    Canvas* canvas = Canvas::of(object());
    float scale = canvas ? canvas->scale_factor() : 1;
    // The movement comes in screen units and the position is in canvas units. At a scale factor of
    // 0.5, a pointer step of 10 moves the part by 20, which keeps it under the pointer.
    object()->rect()->anchored_position += event.delta / scale;
  }
  void on_end_drag(PointerEventData&) override {
    // The event system sends the drop before the drag end, so hits are still let through when the
    // slot is looked for, and only then does the part become solid again.
    auto* group = object()->get_component<CanvasGroup>();
    group->alpha = 1;
    group->blocks_raycasts = true;
  }
};

// Takes a dropped part: moves it onto itself.
class GallerySlot : public ComponentOf<GallerySlot>, public DropHandler {
 public:
  Ref<Text> status;
  void on_drop(PointerEventData& event) override {
    if (!event.dragged) return;
    // Only the position is taken over. The part keeps its parent, so it can be dragged off again
    // or onto the other slot.
    event.dragged->set_position(object()->position());
    if (Text* t = status.get()) t->text = "Dropped on " + object()->name();
  }
};

}  // namespace

void build_ui_gallery(Scene& scene) {
  scene.camera().position = {0, 0};
  // Half of the canvas height of 1920, so the view is exactly as tall as the canvas.
  scene.camera().half_height = 960;

  Object* canvas = scene.create_ui_object("Canvas");
  canvas->rect()->size = {1080, 1920};
  canvas->add_component<Canvas>();

  Object* background = element(scene, "Background", canvas, {0, 0}, {1080, 1920});
  // The background fills the whole canvas and must not catch the pointer itself.
  background->add_component<Image>("images/Starfield")->raycast_target = false;

  label(scene, canvas, "Interface gallery", {0, 870}, {1000, 90}, 64, TextAlignment::MiddleCenter,
        kAccent);

  // Buttons: one that counts clicks and plays a sound, one that is not interactable.
  Object* clicks = label(scene, canvas, "Clicks: 0", {0, 620}, {900, 60}, 36);
  Ref<Text> clicks_text(clicks->get_component<Text>());
  Object* press = button(scene, canvas, "Press me", {-260, 730}, {440, 130});
  press->add_component<AudioSource>("sounds/Shoot");
  Ref<AudioSource> press_audio(press->get_component<AudioSource>());
  // The counter lives on the heap because it must outlast this function, and copies of the
  // listener share the one count. A plain int captured by value could not be incremented in this
  // lambda.
  auto count = std::make_shared<int>(0);
  press->get_component<Button>()->on_click.add_listener([clicks_text, press_audio, count] {
    ++*count;
    if (Text* t = clicks_text.get()) t->text = "Clicks: " + std::to_string(*count);
    if (AudioSource* a = press_audio.get()) a->play();
  });
  Object* disabled = button(scene, canvas, "Disabled", {260, 730}, {440, 130});
  disabled->get_component<Button>()->set_interactable(false);

  // Toggles: three stars and a check box.
  Object* stars = element(scene, "Stars", canvas, {-200, 480}, {600, 180});
  for (int i = 0; i < 3; ++i) {
    // The centres fall at x -180, 0 and 180.
    Object* star = element(scene, "star_" + std::to_string(i + 1), stars, {-180.0f + 180.0f * i, 0},
                           {160, 160});
    star->add_component<Image>("images/Star_off");
    Object* on = element(scene, "On", star, {0, 0}, {160, 160});
    auto* toggle = star->add_component<Toggle>();
    // The lit star is a child lying over the unlit one, so the toggle has just this one picture to
    // show or hide.
    toggle->graphic = Ref<Image>(on->add_component<Image>("images/Star_on"));
    // The first two stars start on and the third off, so both looks can be seen at once.
    toggle->set_is_on_without_notify(i < 2);
  }
  Object* check = element(scene, "Sound toggle", canvas, {300, 480}, {90, 90});
  // An Image without a picture path is drawn as a plain rectangle in its colour; the check mark
  // below is made the same way.
  check->add_component<Image>()->color = Color{70, 80, 120, 255};
  Object* mark = element(scene, "Check", check, {0, 0}, {56, 56});
  auto* check_toggle = check->add_component<Toggle>();
  check_toggle->graphic = Ref<Image>(mark->add_component<Image>());
  check_toggle->graphic->color = kAccent;
  check_toggle->set_is_on_without_notify(true);
  label(scene, canvas, "Sound", {420, 480}, {140, 60}, 36, TextAlignment::MiddleLeft);

  // A drop-down list of levels.
  Object* choice =
      label(scene, canvas, "Chosen: Level 7", {250, 320}, {420, 60}, 34, TextAlignment::MiddleLeft);
  Ref<Text> choice_text(choice->get_component<Text>());
  Object* drop = element(scene, "Dropdown_Level", canvas, {-230, 320}, {480, 100});
  drop->add_component<Image>()->color = Color{60, 66, 100, 255};
  Object* caption = label(scene, drop, "", {0, 0}, {0, 0}, 40, TextAlignment::MiddleLeft);
  caption->rect()->stretch_to_parent();
  caption->rect()->size = {-40, 0};
  label(scene, drop, "v", {200, 0}, {60, 80}, 40, TextAlignment::MiddleCenter, kAccent);
  auto* dropdown = drop->add_component<Dropdown>();
  for (int i = 1; i <= 20; ++i)
    dropdown->options.push_back("Level " + std::to_string(i));
  // The value is an index from 0, so 6 selects "Level 7". No listener is told, which is why the
  // text above is created with the matching words already in it.
  dropdown->set_value_without_notify(6);
  dropdown->on_value_changed.add_listener(
      [choice_text, dropdown_ref = Ref<Dropdown>(dropdown)](int) {
        if (Text* t = choice_text.get(); t && dropdown_ref) {
          t->text = "Chosen: " + dropdown_ref->selected_text();
        }
      });

  // A scroll view over a list of parts, clipped to its frame.
  Object* view = element(scene, "Scroll view", canvas, {0, 20}, {960, 400});
  view->add_component<Image>()->color = kPanel;
  auto* scroll = view->add_component<ScrollView>();
  // Twelve rows of 110 units make 1320, against a frame 400 high, so 920 units lie out of sight.
  // The 12 here, the row loop and the length of `parts` must change together.
  Object* content = element(scene, "Content", view, {0, 0}, {960, 12 * 110.0f});
  // Anchor and pivot both sit at the top centre, so position 0 puts the first row at the top of
  // the frame and the rest hang below it.
  content->rect()->anchor_min = content->rect()->anchor_max = {0.5f, 1};
  content->rect()->pivot = {0.5f, 1};
  const char* parts[] = {"A0", "A1", "A2", "B0", "B1", "C0", "D0", "E0", "H0", "S0", "S1", "O0"};
  for (int i = 0; i < 12; ++i) {
    // Rows are 100 high and 110 apart: row 0 has its centre at -55 and covers -5 to -105, and row
    // 11 ends at -1315, 5 units short of the content's end.
    Object* row = element(scene, std::string("Row ") + parts[i], content, {0, -55.0f - 110.0f * i},
                          {920, 100});
    row->rect()->anchor_min = row->rect()->anchor_max = {0.5f, 1};
    row->add_component<Image>()->color = i % 2 ? Color{50, 58, 90, 255} : Color{42, 48, 76, 255};
    element(scene, "Picture", row, {-400, 0}, {90, 90})
        ->add_component<Image>(std::string("images/") + parts[i]);
    label(scene, row, std::string("Part ") + parts[i] + ", row " + std::to_string(i + 1), {80, 0},
          {700, 90}, 36, TextAlignment::MiddleLeft);
  }
  scroll->content = Ref<Object>(content);

  // Opacity groups: the same panel opaque and at half opacity.
  for (int i = 0; i < 2; ++i) {
    Object* panel = element(scene, i ? "Half opacity" : "Full opacity", canvas,
                            {-250.0f + 500.0f * i, -300}, {440, 150});
    panel->add_component<Image>("images/Panel");
    // The group's opacity reaches the label inside as well, so picture and text fade together.
    panel->add_component<CanvasGroup>()->alpha = i ? 0.5f : 1.0f;
    label(scene, panel, i ? "Opacity 0.5" : "Opacity 1", {0, 0}, {400, 100}, 40);
  }

  // Drag and drop: a part and two slots.
  Object* status = label(scene, canvas, "Drag the part onto a slot", {0, -430}, {900, 60}, 34);
  Ref<Text> status_text(status->get_component<Text>());
  for (int i = 0; i < 2; ++i) {
    Object* slot =
        element(scene, i ? "Slot B" : "Slot A", canvas, {-60.0f + 240.0f * i, -560}, {180, 180});
    slot->add_component<Image>("images/Slot");
    slot->add_component<GallerySlot>()->status = status_text;
  }
  // The part comes after the slots among the canvas's children, so it is drawn over them when it
  // is dragged there.
  Object* part = element(scene, "Part A2", canvas, {-360, -560}, {160, 160});
  part->add_component<Image>("images/A2");
  // GalleryDraggable needs this group as soon as a drag begins.
  part->add_component<CanvasGroup>();
  part->add_component<GalleryDraggable>()->status = status_text;

  // Pictures: an animation, a turned and tinted part, and a missing picture.
  Object* boom = element(scene, "Explosion", canvas, {-380, -800}, {200, 200});
  // The Image starts empty; FrameAnimation fills in its picture and does nothing on an object
  // without one.
  boom->add_component<Image>();
  std::vector<std::string> frames;
  for (int i = 0; i < 8; ++i)
    frames.push_back("images/Explosion_Purple_" + std::to_string(i));
  // Eight frames over 0.8 s show each for a tenth of a second, over and over.
  boom->add_component<FrameAnimation>(frames, 0.8f, true);
  Object* turned = element(scene, "Turned", canvas, {-130, -800}, {160, 160});
  turned->add_component<Image>("images/B2", Color{255, 140, 140, 255});
  turned->set_local_rotation(30);
  element(scene, "Missing", canvas, {100, -800}, {140, 140})
      ->add_component<Image>("images/No_such_picture");
  Object* aligned = element(scene, "Aligned", canvas, {350, -800}, {300, 200});
  aligned->add_component<Image>()->color = kPanel;
  // The three labels share one box of 280 by 180 and differ only in alignment, so their words run
  // from the upper left to the lower right corner.
  label(scene, aligned, "left", {0, 0}, {280, 180}, 30, TextAlignment::UpperLeft);
  label(scene, aligned, "centre", {0, 0}, {280, 180}, 30, TextAlignment::MiddleCenter);
  label(scene, aligned, "right", {0, 0}, {280, 180}, 30, TextAlignment::LowerRight);
}

void register_ui_gallery(Runtime& runtime) {
  runtime.register_scene("ui-gallery", build_ui_gallery);
}

}  // namespace engine
