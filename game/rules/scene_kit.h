#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// Small helpers the front-end scenes are laid out with. Positions and sizes are in the
// interface's units (the 1080 x 1920 portrait screen, y up, origin at the centre).
namespace game::scene_kit {

inline constexpr engine::Color kTextColor{230, 236, 255, 255};
inline constexpr engine::Color kDimText{170, 180, 210, 255};
inline constexpr engine::Color kAccent{255, 210, 90, 255};
inline constexpr engine::Color kShade{0, 0, 0, 215};

// An interface object centred at `position` in its parent.
engine::Object* element(engine::Scene& scene, const std::string& name, engine::Object* parent,
                        engine::Vec2 position, engine::Vec2 size);
// A text that catches no pointer hits.
engine::Object* label(engine::Scene& scene, const std::string& name, engine::Object* parent,
                      const std::string& text, engine::Vec2 position, engine::Vec2 size,
                      int font_size, engine::Color color = kTextColor,
                      engine::TextAlignment align = engine::TextAlignment::MiddleCenter);
// A picture ("images/..."); decoration only unless `catches_hits`.
engine::Object* picture(engine::Scene& scene, const std::string& name, engine::Object* parent,
                        const std::string& path, engine::Vec2 position, engine::Vec2 size,
                        bool catches_hits = false);
// A button with a picture and a caption; an icon, when given, sits left of the caption.
engine::Object* button(engine::Scene& scene, const std::string& name, engine::Object* parent,
                       const std::string& caption, const std::string& background,
                       engine::Vec2 position, engine::Vec2 size, int font_size = 52,
                       const std::string& icon = "");
// The root of a scene's interface: a 1080 x 1920 canvas over the starfield.
engine::Object* canvas_with_background(engine::Scene& scene);
// A full-screen shade that takes every pointer hit, so that only the panel above it answers.
engine::Object* shade(engine::Scene& scene, const std::string& name, engine::Object* parent);

// Calls an operation of a component when the button is clicked, while the component exists.
template <class C>
void on_click(engine::Object* button_object, C* component, void (C::*operation)()) {
  engine::Ref<C> target(component);
  button_object->get_component<engine::Button>()->on_click.add_listener([target, operation] {
    if (C* c = target.get()) (c->*operation)();
  });
}

}  // namespace game::scene_kit
