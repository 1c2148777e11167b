/*
 * Builds explosions out of particles: one routine lays down smoke, then sparks, then hull chips,
 * sized by a common scale. A destroyed part picks its colour and passes counts that shrink when
 * many parts go in one frame. A destroyed base gets one large burst plus the screen flash, jolt
 * and stinger; the flash is only started here and FightEffects::update fades it.
 */
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_backend.h"
#include "engine/core/time.h"
#include "game/battle/fight_effects.h"
#include "game/rules/object_names.h"

// The bursts of a fight's effects: a part going, and a base going with the end of the fight.
namespace game {

using engine::Color;
using engine::Object;
using engine::Particle;
using engine::Vec2;

namespace {

const char* const kWinStinger = "sounds/Stinger_win";
const char* const kLossStinger = "sounds/Stinger_loss";
// Beyond this many bursts in one frame (a whole ship going at once) each is a small one.
constexpr int kFullBurstsPerFrame = 6;
const Color kPlayerHull{96, 150, 225, 255};
const Color kEnemyHull{205, 96, 84, 255};
const Color kRockHull{150, 128, 110, 255};

}  // namespace

void FightEffects::burst(Vec2 at, Color hull, float scale, int spark_count, int chips, int puffs) {
  engine::Particles* pool = particles.get();
  // Without a pool just the particles are missing: base_destroyed still flashes, jolts and changes
  // the music.
  if (!pool) return;
  for (int i = 0; i < puffs; ++i) {
    Particle p;
    p.position = at + Vec2{pool->random(-12, 12), pool->random(-12, 12)} * scale;
    p.velocity = Vec2{0, pool->random(15, 50) * scale}.rotated(pool->random(0, 360));
    p.life = pool->random(0.5f, 0.75f);
    p.size = 40 * scale;
    p.end_size = 110 * scale;
    p.color = Color{120, 104, 140, 120};
    p.end_color = Color{50, 48, 60, 0};
    p.drag = 1.5f;
    p.picture = kSpark;
    pool->emit(p);
  }
  for (int i = 0; i < spark_count; ++i) {
    Particle p;
    p.position = at;
    p.velocity = Vec2{0, pool->random(180, 540) * scale}.rotated(pool->random(0, 360));
    p.life = pool->random(0.25f, 0.55f);
    p.size = pool->random(18, 32) * scale;
    p.end_size = p.size * 0.25f;
    p.color = i % 3 == 0 ? Color{255, 255, 235, 255} : Color{255, 200, 110, 255};
    p.end_color = Color{200, 80, 255, 0};
    p.drag = 2.5f;
    p.picture = kSpark;
    p.additive = true;
    pool->emit(p);
  }
  for (int i = 0; i < chips; ++i) {
    Particle p;
    p.position = at + Vec2{pool->random(-10, 10), pool->random(-10, 10)};
    p.velocity = Vec2{0, pool->random(150, 380) * scale}.rotated(pool->random(0, 360));
    p.life = pool->random(0.7f, 1.0f);
    // The square root softens the scaling: at scale 0.5 chips keep about 0.71 of their size, not
    // half.
    p.size = pool->random(14, 28) * std::sqrt(scale);
    // Solid to the end: a piece shrinks away rather than fading.
    p.end_size = p.size * 0.3f;
    // Plating: the hull's colour over steel, some pieces lit, some in shadow.
    const float shade = pool->random(0.65f, 1.25f);
    // For the player's red, 0.55 * 125 + 0.45 * 96 is about 112; at shade 1.25 it becomes 139.
    auto plate = [shade](uint8_t steel, uint8_t c) {
      const float mixed = 0.55f * static_cast<float>(steel) + 0.45f * static_cast<float>(c);
      return static_cast<uint8_t>(std::min(255.0f, mixed * shade));
    };
    p.color = Color{plate(125, hull.r), plate(135, hull.g), plate(150, hull.b), 255};
    p.end_color = p.color;
    p.angle = pool->random(0, 360);
    p.spin = pool->random(400, 900) * (i % 2 ? 1.0f : -1.0f);
    p.drag = 1.0f;
    pool->emit(p);
  }
}

void FightEffects::part_destroyed(Object& part) {
  const long frame = engine::Time::frame_count();
  if (frame != burst_frame_) {
    burst_frame_ = frame;
    bursts_this_frame_ = 0;
  }
  // The sixth burst of a frame is still full, with 24 particles; the seventh has 8.
  const bool full = ++bursts_this_frame_ <= kFullBurstsPerFrame;
  Color hull = kEnemyHull;
  if (part.compare_tag(kTagAstroid)) {
    hull = kRockHull;
  } else if (part.name().rfind(kShipPlayer, 0) == 0) {
    hull = kPlayerHull;
  }
  // The sign is dropped because a mirrored object has a negative scale, which would turn sizes
  // negative.
  const float scale = std::fabs(part.lossy_scale().x);
  burst(part.position(), hull, std::max(scale, 0.5f), full ? 16 : 5, full ? 5 : 2, full ? 3 : 1);
}

void FightEffects::base_destroyed(Object& ship) {
  const globalFunctions* gf = GF.get();
  // Without GF the burst counts as a loss.
  const bool won = gf && gf->EnemyShip.get() == &ship;
  burst(ship.position(), won ? kEnemyHull : kPlayerHull, 1.8f, 36, 12, 8);
  screen_flash_left_ = kScreenFlashTime;
  if (engine::Image* white = screen_flash.get()) white->color.a = kScreenFlashAlpha;
  jolt(26, 0.5f);
  if (won) vibrate(0.8f, 160);
  // keep_music leaves the stinger playing only while enemy_destroyed or player_destroyed is set;
  // with neither, the next unpaused update starts the fight loop again.
  engine::Audio::play_music(won ? kWinStinger : kLossStinger, 1, false);
}

}  // namespace game
