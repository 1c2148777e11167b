/*
 * Turns one trigger contact into its consequences in the fight. FireHit reads its shot name and
 * damage from its object's name, describes both sides of the contact to resolve_contact, and
 * carries out the result it gets back. Statistics and effects are told first, then come the
 * changes to the shot, the asteroid's damage, the sound and the health bar, and last the win, the
 * loss or the part's destruction through the controller in GF.
 */
#include "game/battle/fire_hit.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "game/battle/asteroid_rules.h"
#include "game/battle/beam_trace.h"
#include "game/battle/contact_rules.h"
#include "game/battle/fight_effects.h"
#include "game/battle/fight_stats.h"
#include "game/battle/global_functions.h"
#include "game/battle/prize_roll.h"
#include "game/battle/ship_part.h"
#include "game/rules/global_variables.h"
#include "game/rules/object_names.h"

namespace game {

using engine::Object;

namespace {

// The object itself stays active: only its image and collider go off, and an object lacking either
// keeps working with the other.
void hide_and_disarm(Object& o) {
  if (auto* image = o.get_component<engine::Image>()) image->set_enabled(false);
  if (auto* collider = o.get_component<engine::Collider>()) collider->set_enabled(false);
}

}  // namespace

// The name is parsed here and the results kept, so renaming the object after identified_ is set
// changes neither fire_name nor fire_demage.
void FireHit::take_own_components() {
  audio_ = object()->get_component<engine::AudioSource>();
  image_ = object()->get_component<engine::Image>();
  collider_ = object()->get_component<engine::Collider>();
  ShotName id = parse_shot_name(object()->name());
  fire_name = id.fire_name;
  fire_demage = id.damage;
  identified_ = true;
}

void FireHit::start() {
  take_own_components();
}

void FireHit::visit_refs(engine::RefVisitor& v) {
  v(GF);
  v(audio_);
  v(image_);
  v(collider_);
}

void FireHit::on_trigger_enter(engine::Collider& other) {
  // Contacts come to every component, started or not; a shot reads its name once.
  if (!identified_) take_own_components();
  globalFunctions* gf = GF.get();
  Object* o = other.object();
  if (!gf || !o) return;
  engine::Collider* own = collider_.get();
  // The last field says that this shot's collider is already off, as it is after an earlier
  // contact spent the shot. It has to be read before the spent branch below switches the collider
  // off.
  ContactShot shot{object()->tag(), fire_name, fire_demage, own && !own->enabled()};
  const ShipPart* part = ShipPart::of(*o);
  ContactResult r = resolve_contact(shot, {o->tag(), o->name(), part ? &part->name() : nullptr});
  // Both reports run before the outcome is carried out, while the other object is still active and
  // in its place.
  if (FightStats* stats = FightStats::of(gf)) stats->contact(shot, r, o->name());
  if (FightEffects* effects = FightEffects::of(gf)) effects->hit(*object(), *o, shot, r);

  if (r.log_asteroid_hit) engine::Log::info("astroid hit");
  if (r.spent) {
    if (auto* image = image_.get()) image->set_enabled(false);
    if (own) own->set_enabled(false);
    if (auto* trace = object()->get_component_in_children<BeamTrace>())
      trace->stop_at(o->position());
  }
  if (r.outcome == ContactOutcome::CutBeam) hide_and_disarm(*o);
  // The collider may just have been disabled as spent; astroid_hit uses it only to reach the
  // asteroid's object, so that does no harm.
  if (r.astroid_hit == AsteroidHitOn::Shot) astroid_hit(own);
  if (r.astroid_hit == AsteroidHitOn::Target) astroid_hit(&other);
  if (!r.sound.empty()) gf->PlayAudio(r.sound, audio_.get());
  if (r.grid != StatusGridKind::None) gf->Update_healthBar(o, r.type, r.level, r.value);

  switch (r.outcome) {
    case ContactOutcome::Win:
      gf->NextLevel();
      break;
    case ContactOutcome::Loss:
      gf->PlayerLost();
      break;
    case ContactOutcome::DestroyPartWithPrize:
      // Gone at once, so that no other contact of this step hits it again.
      o->set_active(false);
      // The roll needs the part, so it comes before destroy_part puts the object away.
      prize_roll(*gf, *o, r.type, r.level, r.code);
      gf->destroy_part(o, audio_.get());
      break;
    case ContactOutcome::DestroyPart:
      // destroy_part brings the one explosion, sound and effect.
      gf->destroy_part(o, audio_.get());
      break;
    case ContactOutcome::CutBeam:
    case ContactOutcome::Nothing:
      break;
  }
}

void FireHit::astroid_hit(engine::Collider* A) {
  globalFunctions* gf = GF.get();
  Object* rock = A ? A->object() : nullptr;
  // A broken asteroid is gone for the rest of the frame: no second prize.
  if (!gf || !rock || !rock->active_self() || rock->destroy_requested()) return;
  const bool broken = asteroid_damage_step(GlobalVariables::astroidSts, fire_demage);
  gf->Update_healthBar(rock, "Astroid", 0, GlobalVariables::astroidSts);
  if (!broken) return;
  // Inactive from here on, the rock fails the active_self test above on a further contact. Its
  // position is still read for the prize, so destroy_part has to come last.
  rock->set_active(false);
  gf->relese_part(std::string(kAstroidPriseName), rock->position(), "D1");
  // One explosion: destroy_part plays the sound and spawns the effect.
  gf->destroy_part(rock, audio_.get());
}

}  // namespace game
