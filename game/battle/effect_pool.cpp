#include "game/battle/effect_pool.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/frame_animation.h"
#include "game/battle/animation_auto_destroy.h"

namespace game {

using engine::Object;

void EffectPool::fill(const Object& effect, size_t count) {
  length_ = 0;
  if (const auto* animation = effect.get_component<engine::FrameAnimation>())
    length_ = animation->current_state_length();
  if (const auto* removal = effect.get_component<AnimationAutoDestroy>()) length_ += removal->delay;
  if (!copies_) copies_ = object()->add_component<ObjectPool>();
  copies_->fill(effect, count);
  for (Object* copy : copies_->copies())
    if (auto* removal = copy->get_component<AnimationAutoDestroy>()) removal->set_enabled(false);
  lent_.reserve(copies_->copies().size());
}

size_t EffectPool::idle() const {
  return copies_ ? copies_->idle() : 0;
}

Object* EffectPool::take(Object& parent, engine::Vec2 at) {
  ObjectPool* pool = copies_.get();
  Object* effect = pool ? pool->take(parent, at) : nullptr;
  if (!effect) return nullptr;
  lent_.push_back({effect, engine::Time::frame_count()});
  effect->set_active(true);
  if (auto* animation = effect->get_component<engine::FrameAnimation>())
    animation->play(animation->current_state_name());
  return effect;
}

void EffectPool::update() {
  // A clone's timed removal is set when it starts, in the frame after it was made, and runs
  // once the scene's clock has passed it: the same frames here.
  const double now = scene().clock();
  const long frame = engine::Time::frame_count();
  for (size_t i = 0; i < lent_.size();) {
    Lent& l = lent_[i];
    Object* effect = l.effect.get();
    const bool gone = !effect;  // destroyed with what it was shown under
    if (!gone && l.taken_in != frame && !l.timed) {
      l.timed = true;
      l.back_at = now + length_;
    }
    if (gone || (l.timed && now > l.back_at)) {
      if (effect && copies_) copies_->give_back(*effect);
      l = lent_.back();
      lent_.pop_back();
      continue;
    }
    ++i;
  }
}

}  // namespace game
