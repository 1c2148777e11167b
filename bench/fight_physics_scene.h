#pragma once

// The physics of a busy fight, described once and built twice: on the engine, and directly
// on Box2D as the bare reference the engine's physics frame is measured against. Two ships
// of 50 parts each (trigger boxes): the player's on one moving body, the enemy's without a
// body, placed directly every frame as its sway does; 300 shots (trigger circles on bodies of
// their own), each put back at its gun once it has flown its range.

#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime.h"

namespace bench_fight {

constexpr int kPartsPerShip = 50;
constexpr int kShots = 300;
constexpr float kPartSize = 80;
constexpr float kShotRadius = 10;
constexpr float kFrame = 1.0f / 60;
constexpr engine::Vec2 kPlayerStart{0, -600};
constexpr engine::Vec2 kPlayerVelocity{40, 0};

// A part's place on its ship, in the ship's units.
inline engine::Vec2 part_offset(int i) {
  return {static_cast<float>(i % 10 - 5) * 90, static_cast<float>(i / 10) * 90};
}

// The enemy ship's place at a sway angle; it is turned half round to face the player.
inline engine::Vec2 enemy_position(float angle) {
  return {486 * std::sin(angle), 600};
}
constexpr float kEnemyRotation = 180;

struct Shot {
  bool player;
  engine::Vec2 gun;       // where it is put back
  engine::Vec2 position;  // where it is at the start
  engine::Vec2 velocity;
  float range;  // seconds of flight before it goes back to its gun
};
inline Shot shot(int i) {
  const bool player = i % 2 == 0;
  const float dir = player ? 1.0f : -1.0f;
  Shot s;
  s.player = player;
  s.gun = {static_cast<float>(i % 30 - 15) * 30, player ? -450.0f : 450.0f};
  s.position = s.gun + engine::Vec2{0, static_cast<float>(i / 30) * 60 * dir};
  s.velocity = {0, dir * (800.0f + static_cast<float>(i % 7) * 300)};
  s.range = 1.2f + static_cast<float>(i % 5) * 0.1f;
  return s;
}

// The scene on the engine: components as a game builds it. `hits` counts trigger reports.
struct EngineFight {
  EngineFight();
  void frame() { runtime.run_frame(kFrame); }
  engine::Runtime runtime;
  long hits = 0;
};

// The same world straight on Box2D: same bodies, shapes, sensors, velocities and moves, one
// step per frame, begin-contacts of sensors counted by a listener.
struct BareFight {
  BareFight();
  ~BareFight();
  void frame();
  std::unique_ptr<b2World> world;
  std::vector<b2Body*> enemy_parts;
  std::vector<b2Body*> shots;
  std::vector<float> shot_timers;
  float sway = 0;
  long hits = 0;
  struct Listener;
  std::unique_ptr<Listener> listener;
};

}  // namespace bench_fight
