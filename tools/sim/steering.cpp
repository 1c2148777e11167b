#include "tools/sim/steering.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/core/object.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/battle/animation_auto_hide.h"
#include "game/battle/enemy_movement.h"
#include "game/battle/global_functions.h"
#include "game/battle/shot_rules.h"
#include "game/rules/global_variables.h"
#include "game/rules/object_names.h"

namespace game::sim {

using engine::Object;
using engine::Vec2;

namespace {

// The field is 1080 wide around x = 0; the player keeps to its lower part.
constexpr float kHalfWidth = 540;
constexpr float kLowestPart = 70;
constexpr float kHighestBase = 720;
// A part's hull is 88 wide.
constexpr float kHullHalf = 44;
// The steering pulls the ship at 5 x its distance per second.
constexpr float kPull = 5;
// How far ahead the dodge looks, and in what steps.
constexpr int kSamples = 14;
constexpr float kSampleStep = 0.05f;
constexpr float kHorizon = kSamples * kSampleStep;
// A fresh decision every two to five frames: a person's hand answers what it sees within a
// tenth of a second or so.
constexpr int kDecideEvery = 2;
constexpr int kDecideSlowest = 5;
// The finger lands up to this far to the side of where it was meant to, the error changing
// every half second or so.
constexpr float kAimError = 28;
// Now and then, for a fifth of a second, the dodge does not look out and only lines up.
constexpr float kLapseChance = 0.02f;
constexpr int kLapseFrames = 12;
// A projectile flies at 240 px/s per unit of its gun's speed (the battle's templates).
constexpr float kShotSpeedPerUnit = 240;

bool is_health_bar(const Object* o) {
  return o->name() == kHealthBarName;
}

}  // namespace

void Steering::slip() {
  next_decision_ = frame_ + std::uniform_int_distribution<int>(kDecideEvery, kDecideSlowest)(hand_);
  if (frame_ >= next_error_) {
    error_x_ = std::uniform_real_distribution<float>(-kAimError, kAimError)(hand_);
    next_error_ = frame_ + std::uniform_int_distribution<int>(20, 45)(hand_);
  }
  if (frame_ >= lapse_until_ && std::uniform_real_distribution<float>(0, 1)(hand_) < kLapseChance)
    lapse_until_ = frame_ + kLapseFrames;
}

void Steering::read_sway(const globalFunctions& gf) {
  sway_ = Sway{};
  const Object* enemy = gf.EnemyShip.get();
  if (!enemy) return;
  sway_.x = enemy->position().x;
  const auto* sway = enemy->get_component<EnemyMovement>();
  if (!sway) return;
  sway_.moving = true;
  sway_.arrived = sway->ShipGotToStartingPosition;
  sway_.local_x = enemy->local_position().x;
  sway_.centre_x = sway->_centre.x;
  sway_.radius = sway->Radius;
  sway_.speed = sway->RotateSpeed;
  sway_.angle = sway->_angle;
}

float Steering::enemy_x_ahead(float seconds) const {
  if (!sway_.moving) return sway_.x;
  if (!sway_.arrived) {
    // Sliding in at 2.5 px a frame, then swaying from its centre.
    const float arrive = -sway_.local_x / 150.0f;
    if (seconds <= arrive) return sway_.x + 150.0f * seconds;
    return sway_.radius * std::sin(sway_.speed * (seconds - arrive));
  }
  return sway_.centre_x + sway_.radius * std::sin(sway_.angle + sway_.speed * seconds);
}

float Steering::shot_lead(const globalFunctions& gf) const {
  const Object* player = gf.PlayerShip.get();
  const Object* enemy = gf.EnemyShip.get();
  if (!player || !enemy) return 0;
  // The mean speed of the player's projectile guns; beams strike at once.
  float speed_sum = 0;
  int guns = 0;
  for (const Object* part : player->children()) {
    const PartObjectName name = parse_part_object_name(part->name());
    if (!name.valid || name.type() != "A") continue;
    speed_sum += GlobalVariables::getFireSpeed(name.type(), name.level());
    ++guns;
  }
  if (guns == 0) return 0;
  const float speed = kShotSpeedPerUnit * speed_sum / static_cast<float>(guns);
  // The enemy's front is some three rows below its base.
  const float distance = std::max(0.0f, enemy->position().y - 250 - player->position().y);
  return distance / speed;
}

std::optional<Vec2> Steering::chase_prize(const globalFunctions& gf, Vec2 base) const {
  const Object* prizes = gf.Prizes_group.get();
  if (!prizes) return std::nullopt;
  // The lowest prize still above the ship falls in first.
  const Object* best = nullptr;
  for (const Object* prize : prizes->children()) {
    if (prize->destroy_requested() || prize->position().y < base.y - 150) continue;
    if (!best || prize->position().y < best->position().y) best = prize;
  }
  if (!best) return std::nullopt;
  return Vec2{best->position().x, best->position().y};
}

void Steering::gather_threats(const globalFunctions& gf) {
  threats_.clear();
  if (const Object* fires = gf.Fires_group.get()) {
    for (const Object* shot : fires->children()) {
      // Enemy fireballs harm parts; anti-laser shots only cut beams.
      if (!shot->compare_tag(kTagFire) || shot->destroy_requested()) continue;
      if (shot->name().compare(0, kEnemyFire.size(), kEnemyFire) != 0) continue;
      const auto* collider = shot->get_component<engine::CircleCollider>();
      const auto* body = shot->get_component<engine::Rigidbody>();
      if (!collider || !collider->enabled() || !body) continue;
      threats_.push_back({shot->position(), body->velocity(), collider->radius(), 1});
    }
  }
  if (const Object* rocks = gf.Astroids_group.get()) {
    for (const Object* rock : rocks->children()) {
      const auto* collider = rock->get_component<engine::CircleCollider>();
      const auto* body = rock->get_component<engine::Rigidbody>();
      if (!collider || !collider->enabled() || !body || rock->destroy_requested()) continue;
      // It takes every part it touches, the base with the fight.
      threats_.push_back({rock->position(), body->velocity(), collider->radius(), 6});
    }
  }
}

void Steering::trace_threats(const Hull& hull) {
  paths_.resize(threats_.size() * (kSamples + 1));
  for (size_t i = 0; i < threats_.size(); ++i) {
    Threat& t = threats_[i];
    const float r = t.radius + kHullHalf;
    t.lo = {hull.min_x - r, hull.min_y - r};
    t.hi = {hull.max_x + r, hull.max_y + r};
    Vec2* path = &paths_[i * (kSamples + 1)];
    for (int k = t.first; k <= t.last; ++k) {
      const float time = static_cast<float>(k) * kSampleStep;
      path[k] = t.at + t.velocity * time;
      t.path_lo = k == t.first
                      ? path[k]
                      : Vec2{std::min(t.path_lo.x, path[k].x), std::min(t.path_lo.y, path[k].y)};
      t.path_hi = k == t.first
                      ? path[k]
                      : Vec2{std::max(t.path_hi.x, path[k].x), std::max(t.path_hi.y, path[k].y)};
    }
  }
}

float Steering::danger(Vec2 target, Vec2 base) const {
  // How much of the way to the target is still left after each sample's time.
  static const auto decay = [] {
    std::array<float, kSamples + 1> d{};
    for (int k = 0; k <= kSamples; ++k)
      d[static_cast<size_t>(k)] = std::exp(-kPull * static_cast<float>(k) * kSampleStep);
    return d;
  }();
  std::array<Vec2, kSamples + 1> ship;
  Vec2 ship_lo, ship_hi;
  for (int k = 1; k <= kSamples; ++k) {
    const Vec2 at = target + (base - target) * decay[static_cast<size_t>(k)];
    ship[static_cast<size_t>(k)] = at;
    ship_lo = k == 1 ? at : Vec2{std::min(ship_lo.x, at.x), std::min(ship_lo.y, at.y)};
    ship_hi = k == 1 ? at : Vec2{std::max(ship_hi.x, at.x), std::max(ship_hi.y, at.y)};
  }
  float sum = 0;
  for (size_t i = 0; i < threats_.size(); ++i) {
    const Threat& t = threats_[i];
    // Out of reach at every sample: rounding keeps the order of differences, so the nearest
    // any sample can come is the difference of the bounds.
    if (t.path_hi.x - ship_lo.x < t.lo.x || t.path_lo.x - ship_hi.x > t.hi.x ||
        t.path_hi.y - ship_lo.y < t.lo.y || t.path_lo.y - ship_hi.y > t.hi.y)
      continue;
    const Vec2* path = &paths_[i * (kSamples + 1)];
    for (int k = t.first; k <= t.last; ++k) {
      const Vec2 rel = path[k] - ship[static_cast<size_t>(k)];
      if (rel.x >= t.lo.x && rel.x <= t.hi.x && rel.y >= t.lo.y && rel.y <= t.hi.y) {
        // What strikes soon is worse than what may still be dodged later.
        const float time = static_cast<float>(k) * kSampleStep;
        sum += t.weight * (1.0f + (kHorizon - time) / kHorizon);
        break;
      }
    }
  }
  return sum;
}

void Steering::watch_beams(const globalFunctions& gf, float now) {
  for (Beam& b : beams_)
    b.seen = false;
  const Object* enemy = gf.EnemyShip.get();
  if (!enemy) return;
  for (const Object* part : enemy->children()) {
    for (const Object* child : part->children()) {
      // Laser blasts harm only laser shields; the dodge leaves them be.
      if (!child->compare_tag(kTagLaser) || child->destroy_requested()) continue;
      const auto* flash = child->get_component<AnimationAutoHide>();
      const auto* collider = child->get_component<engine::Collider>();
      if (!flash || !collider) continue;
      auto it = std::find_if(beams_.begin(), beams_.end(),
                             [&](const Beam& b) { return b.beam.get() == child; });
      if (it == beams_.end()) {
        // Not seen flashing yet: due after its first delay, counted from the fight's start.
        Beam b;
        b.beam = const_cast<Object*>(child);
        b.next_show =
            first_flash_delay(child->name(), GlobalVariables::player_laser_extra_delay,
                              GlobalVariables::enemy_laser_extra_delay, flash->delay_before_start);
        beams_.push_back(b);
        it = beams_.end() - 1;
      }
      it->seen = true;
      it->at = child->position();
      it->dir = child->up();
      const bool on = collider->enabled();
      if (on && !it->was_on) it->next_show = now + flash->repeat_interval;
      it->was_on = on;
    }
  }
  std::erase_if(beams_, [](const Beam& b) { return !b.seen; });
}

void Steering::foresee_beams(float now) {
  sights_.clear();
  const float sway_now = enemy_x_ahead(0);
  for (const Beam& b : beams_) {
    const float due = b.next_show - now;
    if (due < -0.05f || due > kHorizon) continue;
    if (std::abs(b.dir.y) < 0.3f) continue;  // sideways beams pass above the player
    // It stays on a quarter of a second, sweeping along with the enemy's sway.
    for (float extra : {0.0f, 0.12f, 0.25f}) {
      const float at = std::max(due, 0.0f) + extra;
      const float t = std::clamp(at, 0.0f, kHorizon);
      sights_.push_back(
          {t, std::exp(-kPull * t), b.at + Vec2{enemy_x_ahead(at) - sway_now, 0}, b.dir});
    }
  }
}

float Steering::beam_danger(Vec2 target, Vec2 base, const Hull& hull) const {
  float sum = 0;
  // Three sights a flash: one hit per flash at most.
  for (size_t i = 0; i < sights_.size(); i += 3) {
    for (size_t k = i; k < i + 3 && k < sights_.size(); ++k) {
      const BeamSight& s = sights_[k];
      const Vec2 ship = target + (base - target) * s.decay;
      float hit_lo = 1e9f, hit_hi = -1e9f;
      for (float y : {ship.y + hull.min_y, ship.y + hull.max_y}) {
        const float x = s.centre.x + (y - s.centre.y) * s.dir.x / s.dir.y;
        hit_lo = std::min(hit_lo, x);
        hit_hi = std::max(hit_hi, x);
      }
      const float r = kHullHalf + 20;
      if (hit_hi >= ship.x + hull.min_x - r && hit_lo <= ship.x + hull.max_x + r) {
        sum += 2.0f * (1.0f + (kHorizon - s.time) / kHorizon);
        break;
      }
    }
  }
  return sum;
}

void Steering::keep_near_threats(Vec2 base, const Hull& hull) {
  // Only the samples in which a threat is level with the ship (give or take how far the ship
  // may move up or down) can strike it.
  const float reach = 160;
  size_t kept = 0;
  for (Threat t : threats_) {
    const float r = t.radius + kHullHalf;
    const float lo = base.y + hull.min_y - r - reach;
    const float hi = base.y + hull.max_y + r + reach;
    float enter = 0, leave = kHorizon;
    if (std::abs(t.velocity.y) < 1e-3f) {
      if (t.at.y < lo || t.at.y > hi) continue;
    } else {
      float a = (lo - t.at.y) / t.velocity.y, b = (hi - t.at.y) / t.velocity.y;
      if (a > b) std::swap(a, b);
      enter = std::max(enter, a);
      leave = std::min(leave, b);
      if (enter > leave) continue;
    }
    t.first = std::max(1, static_cast<int>(std::floor(enter / kSampleStep)));
    t.last = std::min(kSamples, static_cast<int>(std::ceil(leave / kSampleStep)));
    if (t.first > t.last) continue;
    threats_[kept++] = t;
  }
  threats_.resize(kept);
}

std::optional<Vec2> Steering::aim(const globalFunctions& gf) {
  ++frame_;
  const Object* player = gf.PlayerShip.get();
  if (!player || policy_ == Policy::Hold) return std::nullopt;
  const Vec2 base = player->position();
  if (!home_known_) {
    home_ = base;
    home_known_ = true;
  }
  if (GlobalVariables::player_destroyed) return std::nullopt;
  if (GlobalVariables::enemy_destroyed) {
    if (auto prize = chase_prize(gf, base)) return Vec2{prize->x, home_.y};
    return last_;
  }
  if (last_ && frame_ < next_decision_) return last_;
  slip();

  Hull hull;
  for (const Object* part : player->children()) {
    if (is_health_bar(part) || part->destroy_requested()) continue;
    const Vec2 d = part->position() - base;
    hull.min_x = std::min(hull.min_x, d.x);
    hull.max_x = std::max(hull.max_x, d.x);
    hull.min_y = std::min(hull.min_y, d.y);
    hull.max_y = std::max(hull.max_y, d.y);
  }
  const float lo_x = -kHalfWidth + kHullHalf - hull.min_x;
  const float hi_x = kHalfWidth - kHullHalf - hull.max_x;
  const float lo_y = kLowestPart - hull.min_y;
  read_sway(gf);
  // The guns change only when one is lost: the lead is worked out now and then.
  if (frame_ % 30 == 1 || lead_ < 0) lead_ = shot_lead(gf);
  float aim_x = std::clamp(enemy_x_ahead(lead_) + error_x_, lo_x, hi_x);
  // A prize on its way down is worth more than a few shots: the player goes to meet it.
  if (auto prize = chase_prize(gf, base); prize && prize->y < base.y + 900)
    aim_x = std::clamp(prize->x + error_x_, lo_x, hi_x);

  if (policy_ == Policy::Track || frame_ < lapse_until_) {
    last_ = Vec2{aim_x, home_.y};
    return last_;
  }

  const float now = static_cast<float>(frame_) / 60.0f;
  gather_threats(gf);
  keep_near_threats(base, hull);
  trace_threats(hull);
  watch_beams(gf, now);
  foresee_beams(now);
  // With nothing coming the dodge lines up as the tracker does; otherwise it weighs every
  // nearby place by what would strike it there.
  Vec2 best{aim_x, home_.y};
  if (!threats_.empty() || !sights_.empty()) {
    float best_score = 0;
    bool first = true;
    auto consider = [&](Vec2 c) {
      c.x = std::clamp(c.x, lo_x, hi_x);
      c.y = std::clamp(c.y, lo_y, kHighestBase);
      const float score = 100.0f * (danger(c, base) + beam_danger(c, base, hull)) +
                          0.04f * std::abs(c.x - aim_x) + 0.06f * std::abs(c.y - home_.y) +
                          0.01f * (c - base).length();
      if (first || score < best_score) {
        best = c;
        best_score = score;
        first = false;
      }
    };
    consider({aim_x, home_.y});
    for (float dy : {0.0f, -110.0f, 110.0f})
      for (float dx : {0.0f, -70.0f, 70.0f, -150.0f, 150.0f, -250.0f, 250.0f, -380.0f, 380.0f})
        consider({base.x + dx, base.y + dy});
  }
  last_ = best;
  return last_;
}

}  // namespace game::sim
