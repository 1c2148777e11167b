/*
 * Runs a fixed pool in which the first live_ slots hold the living particles. Emitting fills the
 * next slot or overwrites one when full, and each step ages, moves and drops them. Size and colour
 * are computed from age on request.
 */
#include "engine/ui/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace engine {

// At least one slot, as emit takes a remainder by the slot count.
Particles::Particles(size_t capacity, uint32_t seed)
    : slots_(std::max<size_t>(capacity, 1)), random_(seed * 2654435761u + 1) {}

void Particles::emit(const Particle& p) {
  size_t at = live_;
  if (live_ < slots_.size()) {
    ++live_;
  } else {
    at = next_victim_;
    next_victim_ = (next_victim_ + 1) % slots_.size();
  }
  slots_[at] = p;
  slots_[at].age = 0;
}

float Particles::random(float lo, float hi) {
  // xorshift32: small, quick and the same everywhere.
  random_ ^= random_ << 13;
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  // 24 bits fit a float exactly, so unit stays below 1.
  const float unit = static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
  return lo + (hi - lo) * unit;
}

void Particles::update() {
  step(Time::delta());
}

void Particles::step(float dt) {
  if (dt <= 0) return;
  for (size_t i = 0; i < live_;) {
    Particle& p = slots_[i];
    p.age += dt;
    if (p.age >= p.life) {
      // The last live one takes its place: the live ones stay packed at the front.
      p = slots_[live_ - 1];
      --live_;
      // i stays, as the particle moved here has not been stepped yet.
      continue;
    }
    p.velocity.y -= p.gravity * dt;
    // Drag 4 over 0.5 s gives 0, not -1: a long step never reverses the motion.
    if (p.drag > 0) p.velocity = p.velocity * std::max(0.0f, 1 - p.drag * dt);
    p.position = p.position + p.velocity * dt;
    p.angle += p.spin * dt;
    ++i;
  }
}

float Particles::size_at(const Particle& p) {
  const float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1;
  return p.size + (p.end_size - p.size) * t;
}

Color Particles::color_at(const Particle& p) {
  const float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1;
  auto mix = [t](uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(std::lround(static_cast<float>(a) + (b - a) * t));
  };
  return {mix(p.color.r, p.end_color.r), mix(p.color.g, p.end_color.g),
          mix(p.color.b, p.end_color.b), mix(p.color.a, p.end_color.a)};
}

}  // namespace engine
