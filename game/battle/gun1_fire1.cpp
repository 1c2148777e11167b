#include "game/battle/gun1_fire1.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "game/battle/fight_effects.h"
#include "game/battle/fight_stats.h"
#include "game/battle/global_functions.h"
#include "game/battle/shot_rules.h"
#include "game/rules/global_variables.h"
#include "game/rules/object_names.h"
#include "game/rules/part_definitions.h"

namespace game {

using engine::Object;

void Gun1Fire1::visit_refs(engine::RefVisitor& v) {
  v(GF);
  v(Fires_group);
  v(gun);
  v(image);
  v(collider);
  v(rigidbody);
  v(audio);
}

void Gun1Fire1::start() {
  Object* self = object();
  gun = self->parent();
  audio = self->get_component<engine::AudioSource>();
  image = self->get_component<engine::Image>();
  collider = self->get_component<engine::Collider>();
  rigidbody = self->get_component<engine::Rigidbody>();
  FireName = parse_shot_name(self->name()).fire_name;
  ship_shot_ = is_ship_shot(FireName);
  if (ship_shot_) {
    // The gun's cell code, from its part object name, gives its row of the part table, and
    // the speed the row's period comes from (the beams' period at build time comes from it too).
    if (Object* g = gun.get()) {
      if (const std::optional<PartCode> code = parse_part_object_name(g->name()).part_code())
        fire_speed = code->definition().speed.value_or(0.0f);
    }
    fire_range = game::fire_range(fire_speed);
    fire_rotation_start = self->rotation();
  }
  // A speed of 0 is an infinite period: the shot stays where it is, never pushed.
  if (engine::Rigidbody* body = rigidbody.get(); body && fire_speed > 0) {
    body->add_force_for_one_step(self->up() * fire_speed *
                                 static_cast<float>(engine::Screen::height()) * 6.0f);
  }
  play_shoot_sound();
}

void Gun1Fire1::update() {
  if (GlobalVariables::game_paused) return;
  timer += engine::Time::delta();
  if (!ship_shot_) return;
  // The scene's group of shots is known by its object; any other parent by its name.
  Object* parent = object()->parent();
  if (!parent || (parent != Fires_group.get() && parent->name() != "Fires_group")) join_shots();
  if (relaunch_due(timer, fire_range)) relaunch();
}

void Gun1Fire1::join_shots() {
  Object* self = object();
  if (Object* g = gun.get()) {
    horizontalStart = g->position().x - self->position().x;
    verticalStart = g->position().y - self->position().y;
  }
  self->set_parent(Fires_group.get(), true);
  self->set_local_scale({1, 1});
}

void Gun1Fire1::relaunch() {
  timer = 0;
  Object* self = object();
  Object* g = gun.get();
  if (!g || g->destroy_requested() || g->compare_tag(kTagPrise)) {
    scene().destroy(self);
    return;
  }
  self->set_rotation(fire_rotation_start);
  if (engine::Image* i = image.get()) i->set_enabled(true);
  if (engine::Collider* c = collider.get()) c->set_enabled(true);
  const engine::Vec2 at = g->position();
  self->set_position({at.x - horizontalStart, at.y - verticalStart});
  play_shoot_sound();
}

void Gun1Fire1::play_shoot_sound() {
  globalFunctions* gf = GF.get();
  if (!gf) return;
  gf->PlayAudio(object()->compare_tag(kTagLaser) ? "LaserShot" : "Shoot", audio.get());
  if (FightEffects* effects = FightEffects::of(gf)) effects->muzzle_flash(*object(), gun.get());
  if (FightStats* stats = FightStats::of(gf)) stats->shot_fired(FireName);
}

}  // namespace game
