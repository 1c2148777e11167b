/*
 * Builds the front-end's interface objects from a few nested helpers. element() creates and places
 * a bare object, label() and picture() add one component to it, and button() combines them.
 * canvas_with_background() makes the root that the others are hung under, and also sets the
 * scene's camera to match it.
 */
#include "game/rules/scene_kit.h"

#include "engine/ui/canvas.h"

namespace game::scene_kit {

using engine::Object;
using engine::Vec2;

Object* element(engine::Scene& scene, const std::string& name, Object* parent, Vec2 position,
                Vec2 size) {
  Object* o = scene.create_ui_object(name, parent);
  o->rect()->size = size;
  o->rect()->anchored_position = position;
  return o;
}

Object* label(engine::Scene& scene, const std::string& name, Object* parent,
              const std::string& text, Vec2 position, Vec2 size, int font_size, engine::Color color,
              engine::TextAlignment align) {
  Object* o = element(scene, name, parent, position, size);
  o->add_component<engine::Text>(text, font_size, color, align);
  return o;
}

Object* picture(engine::Scene& scene, const std::string& name, Object* parent,
                const std::string& path, Vec2 position, Vec2 size, bool catches_hits) {
  Object* o = element(scene, name, parent, position, size);
  // Set on every picture, so that decoration lying over a button does not take its clicks.
  o->add_component<engine::Image>(path)->raycast_target = catches_hits;
  return o;
}

Object* button(engine::Scene& scene, const std::string& name, Object* parent,
               const std::string& caption, const std::string& background, Vec2 position, Vec2 size,
               int font_size, const std::string& icon) {
  Object* o = element(scene, name, parent, position, size);
  // Added directly, not through picture(), which would turn off the hits a button needs.
  o->add_component<engine::Image>(background);
  o->add_component<engine::Button>();
  if (icon.empty()) {
    Object* text = label(scene, "Text", o, caption, {0, 0}, size, font_size);
    // Without an icon the caption fills the whole button and keeps to its size.
    text->rect()->stretch_to_parent();
  } else {
    // For a button of 600 x 120 the icon is 72 wide, centred at -236, 28 in from the left edge.
    // The caption box is 600 - 72 - 16 - 56 = 456 wide, centred at 58, so it spans -170 to 286 and
    // starts 30 right of the icon.
    const float side = size.y * 0.6f;
    const float gap = 16;
    // Icon and caption share the width, the icon at the left edge of the caption's box.
    picture(scene, "Icon", o, icon, {-size.x / 2 + side / 2 + 28, 0}, {side, side});
    label(scene, "Text", o, caption, {side / 2 + gap / 2 + 14, 0},
          {size.x - side - gap - 56, size.y}, font_size);
  }
  return o;
}

Object* canvas_with_background(engine::Scene& scene) {
  scene.camera().position = {0, 0};
  // Half of the canvas height of 1920, so one world unit equals one interface unit.
  scene.camera().half_height = 960;
  Object* canvas = scene.create_ui_object("Canvas");
  canvas->rect()->size = {1080, 1920};
  canvas->add_component<engine::Canvas>();
  picture(scene, "Background", canvas, "images/Starfield", {0, 0}, {1080, 1920});
  return canvas;
}

Object* shade(engine::Scene& scene, const std::string& name, Object* parent) {
  Object* o = element(scene, name, parent, {0, 0}, {1080, 1920});
  // Unlike picture(), this leaves the image's raycast_target as it is, since the shade has to take
  // hits.
  o->add_component<engine::Image>("", kShade);
  return o;
}
}  // namespace game::scene_kit
