#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// One spark, puff or chip of an effect, in world units and seconds.
struct Particle {
  Vec2 position, velocity;
  float life = 0.5f;               // how long it lasts
  float age = 0;                   // how long it has lasted; it goes when age reaches life
  float size = 10, end_size = 10;  // across, at its start and at its end
  Color color = Color::white(), end_color = Color::white();  // opacity included
  float drag = 0;     // share of its speed lost per second (1: stops in about a second)
  float gravity = 0;  // pull downwards, px/s²
  // Turning, degrees a second. A plain square does not turn: it flips about its upright
  // axis instead (its width follows the cosine), which reads as tumbling and draws as a
  // plain fill.
  float spin = 0, angle = 0;
  // One of the particle system's pictures (-1: a plain square), `size` across its longer
  // side, turned by `angle`. One that grows or shrinks is drawn at the nearest of a few fixed
  // sizes, so that it is rasterised a few times only.
  int picture = -1;
  bool additive = false;  // a picture added onto what lies below: light rather than matter
};

// A pool of particles made once, with its component: emitting takes a free slot, or the
// oldest one when all are taken, so an effect never allocates while a scene runs. Particles
// move, slow, fall, shrink or grow and fade over their life on the component's per-frame
// step, so they stand still while the scene is paused. They are drawn where the component's
// object is drawn in the scene's order (under later siblings), at their own world position.
class Particles : public ComponentOf<Particles> {
 public:
  explicit Particles(size_t capacity = 256, uint32_t seed = 1);

  // The pictures particles may show, by index ("images/Spark"). Set when the scene is built.
  std::vector<std::string> pictures;

  // A copy of `p` with its age set to 0; the oldest particle makes way when the pool is full.
  void emit(const Particle& p);
  void clear() { live_ = 0; }
  size_t live() const { return live_; }
  size_t capacity() const { return slots_.size(); }
  // The live particles, in no particular order.
  const Particle* begin() const { return slots_.data(); }
  const Particle* end() const { return slots_.data() + live_; }

  // A number between lo and hi from the pool's own sequence: effects look the same from run
  // to run and never draw on the game's random numbers.
  float random(float lo, float hi);

  void update() override;
  // Advances every particle by `dt` seconds (the per-frame step does this with the frame
  // time).
  void step(float dt);

  // Where a particle of this age is, how large and in which colour it is drawn.
  static float size_at(const Particle& p);
  static Color color_at(const Particle& p);

 private:
  std::vector<Particle> slots_;
  size_t live_ = 0;
  size_t next_victim_ = 0;
  uint32_t random_;
};

}  // namespace engine
