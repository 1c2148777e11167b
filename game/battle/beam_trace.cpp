#include "game/battle/beam_trace.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/battle/animation_auto_hide.h"

namespace game {

namespace {

engine::Image* beam_image(engine::Object* beam) {
  return beam ? beam->get_component<engine::Image>() : nullptr;
}

}  // namespace

void BeamTrace::start() {
  // The beam's picture as assembly left it (the player's lasers are blue).
  engine::Image* own = object()->get_component<engine::Image>();
  if (engine::Image* beam = beam_image(object()->parent()); own && beam) {
    own->picture = beam->picture;
    own->size = beam->size;
  }
  show_trace(false);
}

void BeamTrace::update() {
  engine::Object* beam = object()->parent();
  engine::Image* picture = beam_image(beam);
  auto* flash = beam ? beam->get_component<AnimationAutoHide>() : nullptr;
  if (!picture || !flash || !flash->is_invoking("hide")) {
    alpha = 0;  // the flash is over
    armed_frames_ = 0;
    show_trace(false);
  } else if (picture->enabled()) {
    // Armed. In the frame after it came on, when a beam is mostly spent on what already lies
    // in its way, the trace lies over it, so that it is there should this frame's physics
    // step spend the beam; later the beam draws alone.
    alpha = kStartAlpha;
    show_trace(++armed_frames_ == 1);
  } else {
    alpha = std::max(0.0f, alpha - kFadePerSecond * engine::Time::delta());
    show_trace(alpha > 0);
  }
}

void BeamTrace::show_trace(bool shown) {
  engine::Image* own = object()->get_component<engine::Image>();
  if (!own) return;
  own->set_enabled(shown);
  own->color.a = static_cast<uint8_t>(255.0f * std::clamp(alpha, 0.0f, 1.0f));
}

}  // namespace game
