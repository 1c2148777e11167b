/*
 * Runs a beam's flash on timed calls. The constructor registers show and hide under the names by
 * which they are later scheduled. start looks up the components and sets the repeating show; each
 * show switches picture and collider on and books one hide, which switches them off again. The
 * count of hides due is what flashing() reads.
 */
#include "game/battle/animation_auto_hide.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/ui/frame_animation.h"
#include "engine/ui/image.h"
#include "game/battle/fight_effects.h"
#include "game/battle/fight_stats.h"
#include "game/battle/global_functions.h"
#include "game/battle/shot_rules.h"
#include "game/rules/global_variables.h"
#include "game/rules/object_names.h"

namespace game {

AnimationAutoHide::AnimationAutoHide() {
  operation("show", &AnimationAutoHide::show);
  operation("hide", &AnimationAutoHide::hide);
}

void AnimationAutoHide::visit_refs(engine::RefVisitor& v) {
  v(GF);
  v(audio);
  v(image);
  v(collider);
}

void AnimationAutoHide::start() {
  const float first =
      first_flash_delay(object()->name(), GlobalVariables::player_laser_extra_delay,
                        GlobalVariables::enemy_laser_extra_delay, delay_before_start);
  audio = object()->get_component<engine::AudioSource>();
  image = object()->get_component<engine::Image>();
  collider = object()->get_component<engine::Collider>();
  invoke_repeating("show", first, repeat_interval);
}

void AnimationAutoHide::show() {
  // Without a controller the beam still flashes, but with no sound, muzzle flash or shot count.
  if (globalFunctions* gf = GF.get()) {
    gf->PlayAudio("LaserShot", audio.get());
    if (FightEffects* effects = FightEffects::of(gf))
      effects->muzzle_flash(*object(), object()->parent());
    if (FightStats* stats = FightStats::of(gf))
      stats->shot_fired(parse_shot_name(object()->name()).fire_name);
  }
  if (engine::Image* i = image.get()) i->set_enabled(true);
  if (engine::Collider* c = collider.get()) c->set_enabled(true);
  // Stays 0 without an animation, so the hide is then booked with no delay.
  float length = 0;
  if (auto* animation = object()->get_component<engine::FrameAnimation>()) {
    animation->play(animation->current_state_name());
    length = animation->current_state_length();
  }
  invoke("hide", length);
  // Counted rather than set to one: if a show comes before the previous hide has run, the count
  // goes to 2 and flashing() holds until both hides have run.
  ++hides_due_.n;
}

void AnimationAutoHide::hide() {
  // The guard keeps a hide that no show booked from taking the count below zero.
  if (hides_due_.n > 0) --hides_due_.n;
  if (engine::Image* i = image.get()) i->set_enabled(false);
  if (engine::Collider* c = collider.get()) c->set_enabled(false);
}

}  // namespace game
