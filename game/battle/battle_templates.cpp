#include "game/battle/battle_templates.h"

#include <cmath>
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
#include "game/battle/shot_rules.h"
#include "game/rules/global_variables.h"
#include "game/rules/object_names.h"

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
// Beams reach a screen height ahead of their gun.
constexpr float kBeamLength = 1920;
// A beam is on for a quarter of a second, long enough to read, too short to block the view.
constexpr float kBeamFlash = 0.25f;
// The first flash waits until the ships are on screen.
constexpr float kBeamFirstDelay = 0.3f;

engine::Image* add_image(Object* o, const std::string& picture, Vec2 size) {
  auto* image = o->add_component<engine::Image>(picture);
  image->size = size;
  image->raycast_target = false;
  return image;
}

struct ShotLook {
  std::string_view tag;
  const char* picture;  // the enemy's; the player's fireballs and lasers turn blue
  Vec2 size;
  float radius;  // projectiles
};

constexpr ShotLook kFireball{kTagFire, "images/Fireball_red", {30, 45}, 15};
constexpr ShotLook kAntiLaser{kTagAntiLaser, "images/AntiLaser", {40, 40}, 20};
constexpr ShotLook kBigAntiLaser{kTagAntiLaser, "images/AntiLaser", {54, 54}, 27};
constexpr ShotLook kLaser{kTagLaser, "images/Laser_red", {14, kBeamLength}, 0};
constexpr ShotLook kBlast{kTagLaserDefenceBlaster, "images/LaserBlast", {36, kBeamLength}, 0};

// A point `distance` ahead of the part's centre along `angle` (degrees, 0 = up), moved
// sideways by `side`.
Vec2 muzzle(float angle, float distance, float side = 0) {
  return Vec2{side, distance}.rotated(angle);
}

Object* add_projectile(Scene& scene, Object* part, const ShotLook& look, Vec2 at, float angle,
                       globalFunctions* gf, Object* fires_group) {
  Object* shot = scene.create_object(std::string(kShotTemplateName), part);
  shot->set_tag(std::string(look.tag));
  shot->set_local_position(at);
  shot->set_local_rotation(angle);
  add_image(shot, look.picture, look.size);
  auto* collider = shot->add_component<engine::CircleCollider>(look.radius);
  collider->is_trigger = true;
  set_battle_layer(*collider, BattleLayer::Shot);
  auto* body = shot->add_component<engine::Rigidbody>();
  body->mass = kShotMass;
  body->gravity_scale = 0;
  body->linear_damping = 0;
  body->freeze_rotation = true;
  shot->add_component<engine::AudioSource>();
  auto* gun = shot->add_component<Gun1Fire1>();
  gun->GF = gf;
  gun->Fires_group = fires_group;
  return shot;
}

// A beam starts at the part's edge and reaches a screen height ahead, hidden until it flashes.
Object* add_beam(Scene& scene, Object* part, const ShotLook& look, float angle, float side,
                 float repeat, globalFunctions* gf) {
  Object* beam = scene.create_object(std::string(kShotTemplateName), part);
  beam->set_tag(std::string(look.tag));
  beam->set_local_position(muzzle(angle, 45 + kBeamLength / 2, side));
  beam->set_local_rotation(angle);
  add_image(beam, look.picture, look.size)->set_enabled(false);
  auto* collider = beam->add_component<engine::BoxCollider>(Vec2{look.size.x, kBeamLength});
  collider->is_trigger = true;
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

// A beam hits once per flash, so flashing once per period (8 / speed) deals what the ship
// power shown in the editor counts for it: shots x strength per period.
float beam_period(const char* type, int level) {
  return fire_range(GlobalVariables::getFireSpeed(type, level));
}

Object* add_part(Scene& scene, Object* group, const std::string& code) {
  Object* part = scene.create_object(code, group);
  add_image(part, "images/" + code, {kCell, kCell});
  add_health_bar(scene, part, {0, -40}, 80);
  return part;
}

void add_box_hull(Object* part, float size = 88) {
  part->add_component<engine::BoxCollider>(Vec2{size, size});
}

void add_polygon_hull(Object* part, std::vector<Vec2> points) {
  part->add_component<engine::PolygonCollider>(std::move(points));
}

// Fireball guns: one forward, two parallel, a narrow fan of three, eight all round, and the
// minigun's tight burst of three one behind the other.
void build_fire_guns(Scene& scene, Object* group, globalFunctions* gf, Object* fires) {
  Object* a0 = add_part(scene, group, "A0");
  add_box_hull(a0);
  add_projectile(scene, a0, kFireball, muzzle(0, 40), 0, gf, fires);

  Object* a1 = add_part(scene, group, "A1");
  add_box_hull(a1);
  for (float side : {-22.0f, 22.0f})
    add_projectile(scene, a1, kFireball, muzzle(0, 40, side), 0, gf, fires);

  Object* a2 = add_part(scene, group, "A2");
  add_box_hull(a2);
  for (float angle : {12.0f, 0.0f, -12.0f})
    add_projectile(scene, a2, kFireball, muzzle(angle, 40), angle, gf, fires);

  Object* a3 = add_part(scene, group, "A3");
  add_box_hull(a3);
  for (int i = 0; i < 8; ++i) {
    const float angle = 45.0f * static_cast<float>(i);
    add_projectile(scene, a3, kFireball, muzzle(angle, 45), angle, gf, fires);
  }

  Object* a4 = add_part(scene, group, "A4");
  add_box_hull(a4);
  for (float distance : {45.0f, 5.0f, -35.0f})
    add_projectile(scene, a4, kFireball, muzzle(0, distance), 0, gf, fires);
}

// Laser guns flash beams: one, two parallel, a narrow fan of three, eight all round; the
// laser blast fires two heavy beams that only harm laser shields.
void build_laser_guns(Scene& scene, Object* group, globalFunctions* gf) {
  Object* b0 = add_part(scene, group, "B0");
  add_box_hull(b0);
  add_beam(scene, b0, kLaser, 0, 0, beam_period("B", 0), gf);

  Object* b1 = add_part(scene, group, "B1");
  add_box_hull(b1);
  for (float side : {-20.0f, 20.0f})
    add_beam(scene, b1, kLaser, 0, side, beam_period("B", 1), gf);

  Object* b2 = add_part(scene, group, "B2");
  add_box_hull(b2);
  for (float angle : {10.0f, 0.0f, -10.0f})
    add_beam(scene, b2, kLaser, angle, 0, beam_period("B", 2), gf);

  Object* b3 = add_part(scene, group, "B3");
  add_box_hull(b3);
  for (int i = 0; i < 8; ++i)
    add_beam(scene, b3, kLaser, 45.0f * static_cast<float>(i), 0, beam_period("B", 3), gf);

  Object* b4 = add_part(scene, group, "B4");
  add_box_hull(b4);
  for (float side : {-22.0f, 22.0f})
    add_beam(scene, b4, kBlast, 0, side, beam_period("B", 4), gf);
}

void build_anti_lasers(Scene& scene, Object* group, globalFunctions* gf, Object* fires) {
  Object* c0 = add_part(scene, group, "C0");
  add_box_hull(c0);
  add_projectile(scene, c0, kAntiLaser, muzzle(0, 40), 0, gf, fires);
  Object* c1 = add_part(scene, group, "C1");
  add_box_hull(c1);
  add_projectile(scene, c1, kBigAntiLaser, muzzle(0, 40), 0, gf, fires);
}

// Active defences carry a shield bubble over their neighbours: E0 an ordinary one, E1 and E2
// laser shields (fireballs pass through them).
void build_active_defences(Scene& scene, Object* group) {
  struct Shield {
    const char* code;
    std::string_view tag;
    const char* picture;
  };
  for (const Shield& s : {Shield{"E0", kTagDefence, "images/Shield"},
                          Shield{"E1", kTagLaserDefence, "images/Shield_laser"},
                          Shield{"E2", kTagLaserDefence, "images/Shield_laser_split"}}) {
    Object* part = add_part(scene, group, s.code);
    part->set_tag(std::string(kTagActiveDefence));
    add_box_hull(part);
    Object* shield = scene.create_object("defence", part);
    shield->set_tag(std::string(s.tag));
    // Wide enough to cover the parts around it, the diagonal ones included.
    add_image(shield, s.picture, {300, 300})->color = {255, 255, 255, 210};
    auto* collider = shield->add_component<engine::CircleCollider>(150.0f);
    collider->is_trigger = true;
    add_health_bar(scene, shield, {0, -128}, 120);
  }
}

// Defence blocks; the shaped ones collide along their outline (points in the part's units,
// centre at the origin, y up), so a shot passes where a block is cut away.
void build_blocks(Scene& scene, Object* group) {
  for (const char* code : {"D0", "D1", "H0"})
    add_box_hull(add_part(scene, group, code));
  const float k = 44;
  auto arc = [](Vec2 centre, float radius, float from_deg, float to_deg, int steps) {
    std::vector<Vec2> points;
    for (int i = 0; i <= steps; ++i) {
      const float a =
          (from_deg + (to_deg - from_deg) * static_cast<float>(i) / static_cast<float>(steps)) *
          3.14159265f / 180.0f;
      points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return points;
  };
  std::vector<Vec2> s2 = arc({-k, -k}, 2 * k, 90, 0, 4);
  s2.push_back({-k, -k});
  std::vector<Vec2> s4 = {{-k, -k}};
  for (Vec2 p : arc({0, 0}, k, 180, 0, 4))
    s4.push_back(p);
  s4.push_back({k, -k});
  std::vector<Vec2> s7 = {{-k, k}};
  for (Vec2 p : arc({k, k}, 54, 180, 270, 4))
    s7.push_back(p);
  s7.push_back({k, -k});
  s7.push_back({-k, -k});
  const std::vector<std::vector<Vec2>> shapes = {
      {{-k, k}, {-k, -k}, {k, -k}},                                  // S0 corner wedge
      {{-k, 0}, {-k, -k}, {k, -k}, {k, 0}},                          // S1 half block
      s2,                                                            // S2 quarter round
      {{0, k}, {-k, -k}, {k, -k}},                                   // S3 nose cone
      s4,                                                            // S4 round cap
      {{-20, k}, {-k, 20}, {-k, -k}, {k, -k}, {k, 20}, {20, k}},     // S5 chamfered
      {{-k, k}, {-10, k}, {-10, -10}, {k, -10}, {k, -k}, {-k, -k}},  // S6 L corner
      s7,                                                            // S7 inner corner
      {{-k, k}, {-k, -k}, {k, -k}, {k, 0}},                          // S8 ramp
  };
  for (size_t i = 0; i < shapes.size(); ++i)
    add_polygon_hull(add_part(scene, group, "S" + std::to_string(i)), shapes[i]);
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
  build_fire_guns(scene, group, gf, fires_group);
  build_laser_guns(scene, group, gf);
  build_anti_lasers(scene, group, gf, fires_group);
  build_blocks(scene, group);
  build_active_defences(scene, group);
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
  collider->is_trigger = true;
  set_battle_layer(*collider, BattleLayer::Prize);
  o->set_active(false);
  return o;
}

Object* build_asteroid(Scene& scene, Object* parent) {
  Object* o = scene.create_object("Astroid1", parent);
  add_image(o, "images/Astroid0", {150, 150});
  auto* collider = o->add_component<engine::CircleCollider>(70.0f);
  collider->is_trigger = true;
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
