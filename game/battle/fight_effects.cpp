#include "game/battle/fight_effects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/haptics.h"
#include "game/battle/global_functions.h"
#include "game/persistence/settings_file.h"
#include "game/rules/global_variables.h"
#include "game/rules/object_names.h"

namespace game {

using engine::Color;
using engine::Object;
using engine::Particle;
using engine::Vec2;

namespace {

const char* const kFightMusic = "sounds/Music_fight";

// Short, so that a busy fight stays readable on a phone: nothing lingers over the ships.
constexpr float kFlashTime = 0.12f, kFlashStrength = 0.85f;
constexpr float kGlowEvery = 1.0f / 40;
constexpr float kGlowSpeed = 30;      // px/s below which the ship counts as standing
constexpr float kShieldRadius = 150;  // the shield bubble's, at the part's scale
// Live particles above which a hit throws fewer sparks, and none above twice as many.
constexpr size_t kBusyPool = 24;

const Color kShieldTint{200, 240, 255, 255};
const Color kLaserShieldTint{255, 215, 150, 255};

Color faded(Color c) {
  c.a = 0;
  return c;
}

bool is_beam(std::string_view tag) {
  return tag == kTagLaser || tag == kTagLaserDefenceBlaster;
}

// Degrees, counter-clockwise from up, of a direction.
float heading(Vec2 d) {
  return std::atan2(-d.x, d.y) / engine::kDegToRad;
}

}  // namespace

FightEffects* FightEffects::of(const globalFunctions* gf) {
  return gf ? gf->object()->get_component<FightEffects>() : nullptr;
}

void FightEffects::start() {
  settings_ = settings();
  keep_music();
}

void FightEffects::keep_music() {
  // The fight's own loop while it is fought, also again after a revive; a stinger once it
  // is decided.
  if (GlobalVariables::enemy_destroyed || GlobalVariables::player_destroyed) return;
  if (engine::Audio::music() != kFightMusic) engine::Audio::play_music(kFightMusic);
}

void FightEffects::update() {
  const bool paused = scene().paused();
  // The music stands with the fight, the pause panel's settings apply when it goes on.
  engine::Audio::pause_music(paused);
  if (was_paused_ && !paused) settings_ = settings();
  was_paused_ = paused;
  if (paused) return;
  keep_music();
  const float dt = engine::Time::delta();
  since_vibration_ += dt;
  for (Flash& f : flashes_) {
    if (f.left <= 0) continue;
    f.left -= dt;
    engine::Image* image = f.image.get();
    if (!image) {
      f.left = 0;
      continue;
    }
    image->flash = f.left > 0 ? kFlashStrength * f.left / kFlashTime : 0;
  }
  if (engine::Image* white = screen_flash.get(); white && screen_flash_left_ > 0) {
    screen_flash_left_ = std::max(0.0f, screen_flash_left_ - dt);
    const float t = screen_flash_left_ / kScreenFlashTime;
    white->color.a = static_cast<uint8_t>(std::lround(kScreenFlashAlpha * t * t));
  }
  emit_engine_glow(dt);
}

void FightEffects::flash_part(Object& part) {
  engine::Image* image = part.get_component<engine::Image>();
  if (!image || !image->enabled()) return;
  // The same part again, a free slot, or the one closest to its end.
  Flash* slot = &flashes_[0];
  for (Flash& f : flashes_) {
    if (f.image.get() == image) {
      slot = &f;
      break;
    }
    if (f.left < slot->left) slot = &f;
  }
  if (engine::Image* old = slot->image.get(); old && old != image) old->flash = 0;
  slot->image = image;
  slot->left = kFlashTime;
  image->flash = kFlashStrength;
}

void FightEffects::sparks(Vec2 at, Vec2 away, int count, Color from, Color to, float speed,
                          float size) {
  engine::Particles* pool = particles.get();
  if (!pool) return;
  const float toward = away.length() > 0 ? heading(away) : 0;
  const float spread = away.length() > 0 ? 75.0f : 180.0f;
  for (int i = 0; i < count; ++i) {
    Particle p;
    const float angle = toward + pool->random(-spread, spread);
    p.position = at;
    p.velocity = Vec2{0, pool->random(0.4f, 1.0f) * speed}.rotated(angle);
    p.life = pool->random(0.16f, 0.3f);
    p.size = size * pool->random(0.7f, 1.2f);
    p.end_size = p.size * 0.25f;
    p.color = from;
    p.end_color = to;
    p.drag = 3.5f;
    p.picture = kSpark;
    p.additive = true;
    pool->emit(p);
  }
}

void FightEffects::hit(Object& shot, Object& target, const ContactShot& contact,
                       const ContactResult& r) {
  engine::Particles* pool = particles.get();
  if (!pool) return;
  const bool player_shot = contact.fire_name == kPlayerFire;
  const Color hot = player_shot ? Color{190, 225, 255, 255} : Color{255, 225, 160, 255};
  const Color cool = player_shot ? Color{60, 130, 255, 0} : Color{255, 90, 40, 0};
  const Vec2 travel = shot.up();
  // A beam is as long as the screen: it lands where it meets the target.
  const Vec2 at = is_beam(contact.tag) ? target.position() - travel * 30 : shot.position();

  if (r.outcome == ContactOutcome::CutBeam) {
    sparks(at, {}, 5, Color{200, 255, 170, 255}, Color{80, 255, 120, 0}, 260, 24);
    return;
  }
  if (!r.spent && contact.tag != kTagAstroid) return;  // it passes through: nothing lands
  if (is_shield_tag(target.tag())) {
    shimmer(target, is_beam(contact.tag) ? target.position() - travel * kShieldRadius : at,
            target.compare_tag(kTagLaserDefence));
    return;
  }
  if (r.grid == StatusGridKind::PlayerPart || r.grid == StatusGridKind::EnemyPart)
    flash_part(target);
  if (target.compare_tag(kTagAstroid))
    if (Object* rock = target.find_child("Astroid_rock")) flash_part(*rock);

  Particle glow;
  glow.position = at;
  glow.life = 0.1f;
  glow.size = contact.tag == kTagFire ? 96 : 80;
  glow.end_size = glow.size;
  glow.color = Color{hot.r, hot.g, hot.b, 200};
  glow.end_color = faded(hot);
  glow.picture = kSpark;
  glow.additive = true;
  pool->emit(glow);
  // In a storm of hits each lands with fewer sparks: the busiest fights stay readable (and
  // quick to draw); the flash where each lands stays.
  const size_t busy = pool->live();
  const int spark_count = busy > kBusyPool       ? 0
                          : busy > kBusyPool / 2 ? 2
                                                 : (contact.tag == kTagFire ? 6 : 4);
  sparks(at, travel * -1, spark_count, hot, cool, 520, 30);

  // The player's own base: felt in the hand and seen in the picture.
  if (r.grid == StatusGridKind::PlayerPart && r.type == "o") {
    jolt(10, 0.2f);
    vibrate(0.5f, 45);
  }
}

void FightEffects::shimmer(Object& shield, Vec2 from, bool laser_shield) {
  engine::Particles* pool = particles.get();
  if (!pool) return;
  const Vec2 centre = shield.position();
  const float scale = std::fabs(shield.lossy_scale().x);
  Vec2 out = (from - centre).normalized();
  if (out.length() == 0) out = {0, -1};
  const Color tint = laser_shield ? kLaserShieldTint : kShieldTint;
  Particle arc;
  arc.position = centre + out * (kShieldRadius * scale * 0.93f);
  arc.angle = heading(out);
  arc.life = 0.32f;
  arc.size = 220 * scale;
  arc.end_size = arc.size;
  arc.color = tint;
  arc.end_color = faded(tint);
  arc.picture = kShimmer;
  arc.additive = true;
  pool->emit(arc);
  sparks(arc.position, out, 4, tint, faded(tint), 200, 24);
}

void FightEffects::muzzle_flash(Object& shot, const Object* gun) {
  engine::Particles* pool = particles.get();
  if (!pool) return;
  const long frame = engine::Time::frame_count();
  if (frame != flash_frame_) {
    flash_frame_ = frame;
    guns_flashed_count_ = 0;
  }
  if (gun) {
    const auto seen = guns_flashed_.begin() + static_cast<long>(guns_flashed_count_);
    if (std::find(guns_flashed_.begin(), seen, gun) != seen) return;
    if (guns_flashed_count_ < guns_flashed_.size()) guns_flashed_[guns_flashed_count_++] = gun;
  }
  const bool player = shot.name().rfind(kPlayerFire, 0) == 0;
  Vec2 at = shot.position();
  float size = 32;
  if (is_beam(shot.tag())) {
    // The beam's centre lies half its length ahead of where it leaves the gun.
    if (const engine::Image* beam = shot.get_component<engine::Image>())
      at = at - shot.up() * (beam->size.y * std::fabs(shot.lossy_scale().y) / 2);
    size = 44;
  }
  Particle p;
  p.position = at;
  p.angle = shot.rotation();
  p.life = 0.07f;
  p.size = size;
  p.end_size = size;
  p.color = player ? Color{175, 215, 255, 210} : Color{255, 200, 150, 210};
  p.end_color = faded(p.color);
  p.picture = kMuzzle;
  p.additive = true;
  pool->emit(p);
}

void FightEffects::jolt(float amplitude, float seconds) {
  if (!settings_.screen_shake) return;
  if (engine::ScreenShake* s = shake.get()) s->shake(amplitude, seconds);
}

void FightEffects::vibrate(float strength, int milliseconds) {
  // A burst of hits in one moment is one buzz, not a rattle.
  if (!settings_.vibration || since_vibration_ < 0.15f) return;
  since_vibration_ = 0;
  engine::Haptics::vibrate(strength, milliseconds);
}

void FightEffects::emit_engine_glow(float dt) {
  engine::Particles* pool = glow.get();
  const globalFunctions* gf = GF.get();
  Object* ship = gf ? gf->PlayerShip.get() : nullptr;
  if (!pool || !ship || !ship->active_in_hierarchy() || GlobalVariables::player_destroyed) return;
  const auto* body = ship->get_component<engine::Rigidbody>();
  const Vec2 v = body ? body->velocity() : Vec2{};
  const float speed = v.length();
  if (speed < kGlowSpeed) {
    glow_due_ = 0;
    return;
  }
  glow_due_ -= dt;
  if (glow_due_ > 0) return;
  glow_due_ += kGlowEvery;
  // Behind the ship: under its lowest row of parts.
  float bottom = ship->position().y;
  for (const Object* child : ship->children())
    if (child->name() != "HealthBar_Red") bottom = std::min(bottom, child->position().y);
  const uint8_t alpha = static_cast<uint8_t>(std::min(150.0f, 40 + speed / 4));
  for (float side : {-16.0f, 16.0f}) {
    Particle p;
    p.position = {ship->position().x + side + pool->random(-6, 6), bottom - 34};
    p.velocity = Vec2{-v.x * 0.25f + pool->random(-20, 20), -v.y * 0.25f - 150};
    p.life = 0.32f;
    p.size = 40;
    p.end_size = 12;
    p.color = Color{130, 200, 255, alpha};
    p.end_color = Color{60, 110, 255, 0};
    p.drag = 1.5f;
    p.picture = kSpark;
    p.additive = true;
    pool->emit(p);
  }
}

FightEffects* build_fight_effects(engine::Scene& scene, Object* canvas, globalFunctions* gf) {
  Object* controller = gf->object();
  auto* effects = controller->add_component<FightEffects>();
  effects->GF = gf;
  effects->shake = controller->add_component<engine::ScreenShake>();

  // Over the ships, shots and explosions, under the interface.
  Object* over = scene.create_object("Effect_particles");
  if (Object* efects = scene.find("Efects")) over->set_sibling_index(efects->sibling_index() + 1);
  auto* pool = over->add_component<engine::Particles>(640, 17);
  pool->pictures = {"images/Spark", "images/Muzzle", "images/Shimmer"};
  effects->particles = pool;

  // Under the player's ship, which it trails.
  Object* under = scene.create_object("Engine_glow");
  if (Object* player = scene.find(kShipPlayer)) under->set_sibling_index(player->sibling_index());
  effects->glow = under->add_component<engine::Particles>(96, 29);
  effects->glow->pictures = {"images/Spark"};

  Object* white = scene.create_ui_object("Screen_flash", canvas);
  white->rect()->anchor_min = {0, 0};
  white->rect()->anchor_max = {1, 1};
  white->rect()->size = {0, 0};
  auto* image = white->add_component<engine::Image>("", Color{255, 255, 255, 0});
  image->raycast_target = false;
  effects->screen_flash = image;
  return effects;
}

}  // namespace game
