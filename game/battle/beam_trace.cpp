#include "game/battle/beam_trace.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/battle/animation_auto_hide.h"

namespace game {

void BeamTrace::visit_refs(engine::RefVisitor& v) {
  v(own_);
  v(beam_picture_);
  v(flash_);
}

void BeamTrace::start() {
  // The beam's picture as assembly left it (the player's lasers are blue).
  engine::Object* beam = object()->parent();
  own_ = object()->get_component<engine::Image>();
  beam_picture_ = beam ? beam->get_component<engine::Image>() : nullptr;
  flash_ = beam ? beam->get_component<AnimationAutoHide>() : nullptr;
  if (engine::Image* own = own_.get(), *picture = beam_picture_.get(); own && picture) {
    own->picture = picture->picture;
    own->size = picture->size;
    full_length_ = picture->size.y;
  }
  show_trace(false);
}

void BeamTrace::update() {
  engine::Image* picture = beam_picture_.get();
  AnimationAutoHide* flash = flash_.get();
  if (!picture || !flash || !flash->flashing()) {
    alpha = 0;  // the flash is over
    armed_frames_ = 0;
    show_trace(false);
  } else if (picture->enabled()) {
    // Armed. In the frame after it came on, when a beam is mostly spent on what already lies
    // in its way, the trace lies over it, so that it is there should this frame's physics
    // step spend the beam; later the beam draws alone.
    alpha = kStartAlpha;
    if (++armed_frames_ == 1) reach(full_length_);
    show_trace(armed_frames_ == 1);
  } else {
    alpha = std::max(0.0f, alpha - kFadePerSecond * engine::Time::delta());
    show_trace(alpha > 0);
  }
}

void BeamTrace::stop_at(engine::Vec2 world_point) {
  engine::Object* beam = object()->parent();
  if (!beam || full_length_ <= 0) return;
  // The beam runs along its own up axis from its near end, half its length below its centre.
  const engine::Vec2 local = beam->inverse_transform_point(world_point);
  reach(std::clamp(local.y + full_length_ / 2, 0.0f, full_length_));
}

void BeamTrace::reach(float length) {
  engine::Image* own = own_.get();
  if (!own || full_length_ <= 0) return;
  own->size.y = length;
  object()->set_local_position({0, (length - full_length_) / 2});
}

void BeamTrace::show_trace(bool shown) {
  engine::Image* own = own_.get();
  if (!own) return;
  own->set_enabled(shown);
  own->color.a = static_cast<uint8_t>(255.0f * std::clamp(alpha, 0.0f, 1.0f));
}

}  // namespace game
