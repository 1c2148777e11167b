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
  name_ = effect.name();
  idle_name_ = name_ + std::string(kIdleSuffix);
  copies_.reserve(copies_.size() + count);
  for (size_t i = 0; i < count; ++i) {
    Object* copy = scene().instantiate(effect, object());
    copy->set_name(idle_name_);
    if (auto* removal = copy->get_component<AnimationAutoDestroy>()) removal->set_enabled(false);
    copy->set_active(false);
    copies_.push_back({copy});
  }
}

size_t EffectPool::idle() const {
  size_t n = 0;
  for (const Lent& l : copies_)
    n += l.effect && !l.out ? 1 : 0;
  return n;
}

Object* EffectPool::take(Object& parent, engine::Vec2 at) {
  for (Lent& l : copies_) {
    Object* effect = l.effect.get();
    if (!effect || l.out) continue;
    l.out = true;
    l.timed = false;
    l.taken_in = engine::Time::frame_count();
    effect->set_name(name_);
    effect->set_parent(&parent, false);
    effect->set_position(at);
    effect->set_rotation(0);
    effect->set_active(true);
    if (auto* animation = effect->get_component<engine::FrameAnimation>())
      animation->play(animation->current_state_name());
    return effect;
  }
  return nullptr;
}

void EffectPool::update() {
  // A clone's timed removal is set when it starts, in the frame after it was made, and runs
  // once the scene's clock has passed it: the same frames here.
  const double now = scene().clock();
  const long frame = engine::Time::frame_count();
  for (Lent& l : copies_) {
    if (!l.out || l.taken_in == frame) continue;
    if (!l.timed) {
      l.timed = true;
      l.back_at = now + length_;
    } else if (now > l.back_at) {
      put_back(l);
    }
  }
}

void EffectPool::put_back(Lent& lent) {
  lent.out = false;
  Object* effect = lent.effect.get();
  if (!effect) return;
  effect->set_active(false);
  effect->set_parent(object(), false);
  effect->set_name(idle_name_);
}

}  // namespace game
