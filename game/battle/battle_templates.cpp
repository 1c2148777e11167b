#include "game/battle/battle_templates.h"

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/frame_animation.h"
#include "engine/ui/image.h"
#include "game/battle/animation_auto_destroy.h"
#include "game/battle/animation_auto_hide.h"
#include "game/battle/beam_trace.h"
#include "game/battle/collision_layers.h"
#include "game/battle/global_functions.h"
#include "game/battle/gun1_fire1.h"
#include "game/rules/object_names.h"
#include "game/rules/part_definitions.h"

namespace game::battle_templates {

using engine::Object;
using engine::Scene;
using engine::Vec2;

namespace {

// Shots and beams. A projectile gets a push of speed x screen height x 6 for one physics
// step of 1/60 s; with a mass of 0.8 and no drag or gravity it flies at 240 px/s per unit of
// speed (speed 5: 1200 px/s) and keeps going. Its period is 8 / speed, so between two
// launches every shot travels 1920 px, one screen height, whatever its speed: it is brought
// back to its gun just after it has left the screen, and crosses the screen in one to two
// seconds for the usual speeds of 3.5 to 7 (the anti-laser's 2 is a slow, 3 s drifter).
constexpr float kShotMass = 0.8f;
// A beam is on for a quarter of a second, long enough to read, too short to block the view.
constexpr float kBeamFlash = 0.25f;
// The first flash waits until the ships are on screen.
constexpr float kBeamFirstDelay = 0.3f;

engine::Image* add_image(Object* o, std::string_view picture, Vec2 size) {
  auto* image = o->add_component<engine::Image>(std::string(picture));
  image->size = size;
  image->raycast_target = false;
  return image;
}

Object* add_projectile(Scene& scene, Object* part, const ShotLook& look, const Muzzle& muzzle,
                       globalFunctions* gf, Object* fires_group) {
  Object* shot = scene.create_object(std::string(kShotTemplateName), part);
  shot->set_tag(std::string(look.tag));
  shot->set_local_position(muzzle.position());
  shot->set_local_rotation(muzzle.angle);
  add_image(shot, look.picture, look.size);
  auto* collider = shot->add_component<engine::CircleCollider>(look.radius);
  collider->set_trigger(true);
  set_battle_layer(*collider, BattleLayer::Shot);
  auto* body = shot->add_component<engine::Rigidbody>();
  body->mass = kShotMass;
  body->gravity_scale = 0;
  body->linear_damping = 0;
  body->freeze_rotation = true;
  // Some hundred shots fly at once in a big fight, each meeting only the other ship and the
  // asteroid: their triggers are looked for by the physics' own pass, not moved through Box2D's
  // tree every step.
  body->loose_triggers = true;
  shot->add_component<engine::AudioSource>();
  auto* gun = shot->add_component<Gun1Fire1>();
  gun->GF = gf;
  gun->Fires_group = fires_group;
  return shot;
}

// A beam starts at its muzzle and reaches a screen height ahead, hidden until it flashes.
// It hits once per flash, so flashing once per period deals what the ship power shown in
// the editor counts for it: shots x strength per period.
Object* add_beam(Scene& scene, Object* part, const ShotLook& look, const Muzzle& muzzle,
                 float repeat, globalFunctions* gf) {
  Object* beam = scene.create_object(std::string(kShotTemplateName), part);
  beam->set_tag(std::string(look.tag));
  beam->set_local_position(
      Muzzle{muzzle.angle, muzzle.distance + kBeamLength / 2, muzzle.side}.position());
  beam->set_local_rotation(muzzle.angle);
  add_image(beam, look.picture, look.size)->set_enabled(false);
  auto* collider = beam->add_component<engine::BoxCollider>(Vec2{look.size.x, kBeamLength});
  collider->set_trigger(true);
  collider->set_enabled(false);
  // The whole beam comes on at once: it meets what stands nearest its gun first.
  collider->reach_from = Vec2{0, -kBeamLength / 2};
  set_battle_layer(*collider, BattleLayer::Shot);
  beam->add_component<engine::AudioSource>();
  // No frames: the beam keeps its picture (blue for the player), the state only times it.
  beam->add_component<engine::FrameAnimation>(std::vector<std::string>{}, kBeamFlash, false);
  auto* flash = beam->add_component<AnimationAutoHide>();
  flash->GF = gf;
  flash->delay_before_start = kBeamFirstDelay;
  flash->repeat_interval = repeat;
  // A spent beam vanishes at once; its trace keeps it readable for the rest of the flash.
  Object* trace = scene.create_object("Beam_trace", beam);
  add_image(trace, look.picture, look.size)->set_enabled(false);
  trace->add_component<BeamTrace>();
  return beam;
}

// An active defence's bubble over its neighbours, wide enough to cover the parts around it,
// the diagonal ones included.
void add_shield(Scene& scene, Object* part, const Shield& s) {
  part->set_tag(std::string(kTagActiveDefence));
  Object* shield = scene.create_object("defence", part);
  shield->set_tag(std::string(s.tag));
  add_image(shield, s.picture, {300, 300})->color = {255, 255, 255, 210};
  auto* collider = shield->add_component<engine::CircleCollider>(150.0f);
  collider->set_trigger(true);
  add_health_bar(scene, shield, {0, -128}, 120);
}

// One part's template, as its row of the part table has it: the hull it collides with (a
// shaped block along its outline, so a shot passes where it is cut away), its shots or its
// shield.
void build_part_template(Scene& scene, Object* group, const PartDefinition& def,
                         globalFunctions* gf, Object* fires_group) {
  Object* part = scene.create_object(def.code(), group);
  add_image(part, def.picture(), {kCell, kCell});
  add_health_bar(scene, part, {0, -40}, 80);
  if (def.hull.shaped()) {
    part->add_component<engine::PolygonCollider>(outline_points(def.hull.outline));
  } else {
    part->add_component<engine::BoxCollider>(Vec2{kHullSide, kHullSide});
  }
  if (def.shield) add_shield(scene, part, *def.shield);
  if (!def.gun) return;
  for (const Muzzle& muzzle : def.gun->muzzles) {
    if (def.gun->look->kind == ShotKind::Beam) {
      add_beam(scene, part, *def.gun->look, muzzle, def.shot_period(), gf);
    } else {
      add_projectile(scene, part, *def.gun->look, muzzle, gf, fires_group);
    }
  }
}

std::vector<std::string> frames(const std::string& name, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i)
    out.push_back("images/" + name + "_" + std::to_string(i));
  return out;
}

}  // namespace

Object* add_health_bar(Scene& scene, Object* owner, Vec2 at, float width) {
  Object* bar = scene.create_object(std::string(kHealthBarName), owner);
  bar->set_local_position(at);
  add_image(bar, "images/HealthBar_Red", {width, 12})->set_enabled(false);
  Object* fill = scene.create_ui_object(std::string(kHealthBarFillName), bar);
  fill->rect()->size = {width, 12};
  fill->rect()->pivot = {0, 0.5f};
  fill->rect()->anchored_position = {-width / 2, 0};
  engine::Image* fill_image = add_image(fill, "images/HealthBar", {width, 12});
  fill_image->bar_fill = true;
  fill_image->set_enabled(false);
  return bar;
}

void build_part_templates(Scene& scene, Object* group, globalFunctions* gf, Object* fires_group) {
  for (const PartDefinition& def : part_definitions())
    if (def.has_fight_template()) build_part_template(scene, group, def, gf, fires_group);
}

Object* build_explosion(Scene& scene, Object* parent) {
  Object* o = scene.create_object("Explosion_Purple", parent);
  add_image(o, "images/Explosion_Purple_0", {150, 150});
  o->add_component<engine::FrameAnimation>(frames("Explosion_Purple", 8), 0.6f, false);
  o->add_component<AnimationAutoDestroy>();
  o->set_active(false);
  return o;
}

Object* build_base_fire(Scene& scene, Object* parent) {
  Object* o = scene.create_object("Base_Fire", parent);
  add_image(o, "images/Base_Fire_0", {160, 160});
  o->add_component<engine::FrameAnimation>(frames("Base_Fire", 6), 0.6f, true);
  o->set_active(false);
  return o;
}

Object* build_prize(Scene& scene, Object* parent) {
  Object* o = scene.create_object("prise", parent);
  add_image(o, "images/Prise_frame", {90, 90});
  Object* piece = scene.create_object("prise_part", o);
  piece->set_tag(std::string(kTagPrise));
  add_image(piece, "images/D0", {70, 70});
  auto* collider = piece->add_component<engine::BoxCollider>(Vec2{80, 80});
  collider->set_trigger(true);
  set_battle_layer(*collider, BattleLayer::Prize);
  o->set_active(false);
  return o;
}

Object* build_asteroid(Scene& scene, Object* parent) {
  Object* o = scene.create_object("Astroid1", parent);
  add_image(o, "images/Astroid0", {150, 150});
  auto* collider = o->add_component<engine::CircleCollider>(70.0f);
  collider->set_trigger(true);
  set_battle_layer(*collider, BattleLayer::Asteroid);
  auto* body = o->add_component<engine::Rigidbody>();
  body->gravity_scale = 0;
  body->mass = 1;
  o->add_component<engine::AudioSource>();
  add_health_bar(scene, o, {0, -85}, 120);
  o->set_active(false);
  return o;
}

}  // namespace game::battle_templates
