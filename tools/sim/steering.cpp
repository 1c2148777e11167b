#include "tools/sim/steering.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// A beam due soon is looked at three times over its flash.
constexpr size_t kFlashSights = 3;
// A threat's samples, each in a lane of its own, four lanes a step.
constexpr size_t kLanes = 16;
static_assert(kSamples + 1 <= static_cast<int>(kLanes));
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

// Each sample's time ahead.
alignas(16) const std::array<float, kLanes> kSampleTime = [] {
  std::array<float, kLanes> t{};
  for (size_t k = 0; k < kLanes; ++k)
    t[k] = static_cast<float>(k) * kSampleStep;
  return t;
}();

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

inline bool Steering::near_enough(Threat& t, Vec2 base, const Hull& hull) {
  // Only the samples in which a threat is level with the ship (give or take how far the ship
  // may move up or down) can strike it.
  const float reach = 160;
  const float r = t.radius + kHullHalf;
  const float lo = base.y + hull.min_y - r - reach;
  const float hi = base.y + hull.max_y + r + reach;
  float enter = 0, leave = kHorizon;
  if (std::abs(t.velocity.y) < 1e-3f) {
    if (t.at.y < lo || t.at.y > hi) return false;
  } else {
    float a = (lo - t.at.y) / t.velocity.y, b = (hi - t.at.y) / t.velocity.y;
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    leave = std::min(leave, b);
    if (enter > leave) return false;
  }
  // Both are 0 or more (and within the horizon's steps): the whole part rounds them down.
  const float from = enter / kSampleStep, to = leave / kSampleStep;
  const int from_step = static_cast<int>(from), to_step = static_cast<int>(to);
  t.first = std::max(1, from_step);
  t.last = std::min(kSamples, to_step + (static_cast<float>(to_step) < to ? 1 : 0));
  return t.first <= t.last;
}

void Steering::keep(const Threat& t, const Hull& hull) {
  ++near_threats_;
  // A threat's path runs one way along x (its steps only grow, which rounding keeps), so its
  // ends bound it; the ways to the places lie within their ends too, give or take rounding,
  // which a unit's margin covers. Out of reach of all of them, it weighs nothing anywhere.
  // The same holds along y.
  const float r = t.radius + kHullHalf;
  const Vec2 from = t.at + t.velocity * kSampleTime[static_cast<size_t>(t.first)];
  const Vec2 to = t.at + t.velocity * kSampleTime[static_cast<size_t>(t.last)];
  if (std::max(from.x, to.x) - (reach_lo_.x - 1) < hull.min_x - r ||
      std::min(from.x, to.x) - (reach_hi_.x + 1) > hull.max_x + r ||
      std::max(from.y, to.y) - (reach_lo_.y - 1) < hull.min_y - r ||
      std::min(from.y, to.y) - (reach_hi_.y + 1) > hull.max_y + r)
    return;
  threats_.push_back(t);
}

void Steering::gather_threats(const globalFunctions& gf, Vec2 base, const Hull& hull) {
  threats_.clear();
  near_threats_ = 0;
  if (const Object* fires = gf.Fires_group.get()) {
    const std::vector<Object*>& shots = fires->children();
    if (shot_looks_.size() < shots.size()) shot_looks_.resize(shots.size());
    for (size_t i = 0; i < shots.size(); ++i) {
      const Object* shot = shots[i];
      // Enemy fireballs harm parts; anti-laser shots only cut beams.
      if (!shot->compare_tag(kTagFire) || shot->destroy_requested()) continue;
      if (!std::string_view(shot->name()).starts_with(kEnemyFire)) continue;
      // An object's components go only with it, and new ones come after the old: the first
      // collider and body found stay the first while the shot lives (a shot serves its gun
      // the whole fight).
      ShotLook& look = shot_looks_[i];
      if (look.shot != shot || look.serial != shot->serial()) {
        look = {shot, shot->serial(), shot->get_component<engine::CircleCollider>(),
                shot->get_component<engine::Rigidbody>()};
        if (!look.collider || !look.body) look.shot = nullptr;  // looked for again next time
      }
      const engine::CircleCollider* collider = look.collider;
      const engine::Rigidbody* body = look.body;
      if (!collider || !collider->enabled() || !body) continue;
      if (Threat t{shot->position(), body->velocity(), collider->radius(), 1};
          near_enough(t, base, hull))
        keep(t, hull);
    }
  }
  if (const Object* rocks = gf.Astroids_group.get()) {
    for (const Object* rock : rocks->children()) {
      const auto* collider = rock->get_component<engine::CircleCollider>();
      const auto* body = rock->get_component<engine::Rigidbody>();
      if (!collider || !collider->enabled() || !body || rock->destroy_requested()) continue;
      // It takes every part it touches, the base with the fight.
      if (Threat t{rock->position(), body->velocity(), collider->radius(), 6};
          near_enough(t, base, hull))
        keep(t, hull);
    }
  }
}

void Steering::trace_threats(const Hull& hull) {
  const std::array<float, kLanes>& time = kSampleTime;
  paths_x_.resize(threats_.size() * kLanes);
  paths_y_.resize(threats_.size() * kLanes);
  for (size_t i = 0; i < threats_.size(); ++i) {
    Threat& t = threats_[i];
    const float r = t.radius + kHullHalf;
    t.lo = {hull.min_x - r, hull.min_y - r};
    t.hi = {hull.max_x + r, hull.max_y + r};
    float* path_x = &paths_x_[i * kLanes];
    float* path_y = &paths_y_[i * kLanes];
#if defined(__SSE2__)
    // Every lane, as the lanes outside the samples worth a look are never read.
    const __m128 at_x = _mm_set1_ps(t.at.x), at_y = _mm_set1_ps(t.at.y);
    const __m128 v_x = _mm_set1_ps(t.velocity.x), v_y = _mm_set1_ps(t.velocity.y);
    for (size_t q = 0; q < kLanes; q += 4) {
      const __m128 dt = _mm_load_ps(&time[q]);
      _mm_storeu_ps(path_x + q, _mm_add_ps(at_x, _mm_mul_ps(v_x, dt)));
      _mm_storeu_ps(path_y + q, _mm_add_ps(at_y, _mm_mul_ps(v_y, dt)));
    }
#else
    for (int k = t.first; k <= t.last; ++k) {
      const Vec2 at = t.at + t.velocity * time[static_cast<size_t>(k)];
      path_x[k] = at.x;
      path_y[k] = at.y;
    }
#endif
    // The path runs one way along x and along y (its steps only grow, which rounding keeps):
    // its ends bound it.
    const Vec2 from{path_x[t.first], path_y[t.first]}, to{path_x[t.last], path_y[t.last]};
    t.path_lo = {std::min(from.x, to.x), std::min(from.y, to.y)};
    t.path_hi = {std::max(from.x, to.x), std::max(from.y, to.y)};
  }
}

void Steering::watch_beams(const globalFunctions& gf, float now) {
  for (Beam& b : beams_)
    b.seen = false;
  const Object* enemy = gf.EnemyShip.get();
  if (!enemy) return;
  size_t next = 0;
  for (const Object* part : enemy->children()) {
    for (const Object* child : part->children()) {
      // Laser blasts harm only laser shields; the dodge leaves them be.
      if (!child->compare_tag(kTagLaser) || child->destroy_requested()) continue;
      // The beams come in the same order at every look: the next one is tried first.
      auto it = next < beams_.size() && beams_[next].beam.get() == child
                    ? beams_.begin() + static_cast<long>(next)
                    : std::find_if(beams_.begin(), beams_.end(),
                                   [&](const Beam& b) { return b.beam.get() == child; });
      if (it == beams_.end()) {
        const auto* flash = child->get_component<AnimationAutoHide>();
        const auto* collider = child->get_component<engine::Collider>();
        if (!flash || !collider) continue;
        // Not seen flashing yet: due after its first delay, counted from the fight's start.
        Beam b;
        b.beam = const_cast<Object*>(child);
        b.next_show =
            first_flash_delay(child->name(), GlobalVariables::player_laser_extra_delay,
                              GlobalVariables::enemy_laser_extra_delay, flash->delay_before_start);
        b.flash = flash;
        b.collider = collider;
        beams_.push_back(b);
        it = beams_.end() - 1;
      }
      it->seen = true;
      it->now = child;
      next = static_cast<size_t>(it - beams_.begin()) + 1;
      const bool on = it->collider->enabled();
      if (on && !it->was_on) it->next_show = now + it->flash->repeat_interval;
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
    // Where it lies and points, read only for the beams due soon.
    const Vec2 dir = b.now->up();
    if (std::abs(dir.y) < 0.3f) continue;  // sideways beams pass above the player
    const Vec2 centre = b.now->position();
    // It stays on a quarter of a second, sweeping along with the enemy's sway.
    const float extras[kFlashSights] = {0.0f, 0.12f, 0.25f};
    for (float extra : extras) {
      const float at = std::max(due, 0.0f) + extra;
      const float t = std::clamp(at, 0.0f, kHorizon);
      sights_.push_back({t, std::exp(-kPull * t), centre + Vec2{enemy_x_ahead(at) - sway_now, 0},
                         dir, 2.0f * (1.0f + (kHorizon - t) / kHorizon)});
    }
  }
}

namespace {

// How much of the way to a place is still left after each sample's time (the lanes past the
// samples are never read).
alignas(16) const std::array<float, kLanes> kWayLeft = [] {
  std::array<float, kLanes> d{};
  for (int k = 0; k <= kSamples; ++k)
    d[static_cast<size_t>(k)] = std::exp(-kPull * static_cast<float>(k) * kSampleStep);
  return d;
}();

// What strikes soon is worse than what may still be dodged later: a threat met at sample k
// weighs this much of its weight.
const std::array<float, kSamples + 1> kStrikeSoon = [] {
  std::array<float, kSamples + 1> w{};
  for (int k = 0; k <= kSamples; ++k) {
    const float time = static_cast<float>(k) * kSampleStep;
    w[static_cast<size_t>(k)] = 1.0f + (kHorizon - time) / kHorizon;
  }
  return w;
}();

// The ship's ways to the places along x (or y), side by side: where each way is at each
// sample (from sample 1 on), four ways a step (the lanes past the ways count for nothing).
template <size_t kLanesAcross>
struct Ways {
  static_assert(kLanesAcross % 4 == 0);
  int n = 0;
  alignas(16) std::array<float, kLanesAcross> to{};
  alignas(16) std::array<float, (kSamples + 1) * kLanesAcross> at;  // row 0 is never read
  float lo = 0, hi = 0;  // the bounds of every way over the samples

  // Adds a way unless one goes to the same value, and tells which way goes there.
  uint8_t add(float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    int j = 0;
    while (j < n && std::bit_cast<uint32_t>(to[static_cast<size_t>(j)]) != bits)
      ++j;
    if (j == n) to[static_cast<size_t>(n++)] = value;
    return static_cast<uint8_t>(j);
  }

  void trace(float from) {
    for (size_t k = 1; k <= kSamples; ++k) {
      float* row = &at[k * kLanesAcross];
#if defined(__SSE2__)
      const __m128 left = _mm_set1_ps(kWayLeft[k]);
      for (size_t q = 0; q < kLanesAcross; q += 4) {
        const __m128 end = _mm_load_ps(&to[q]);
        _mm_store_ps(row + q,
                     _mm_add_ps(end, _mm_mul_ps(_mm_sub_ps(_mm_set1_ps(from), end), left)));
      }
#else
      for (size_t j = 0; j < kLanesAcross; ++j)
        row[j] = to[j] + (from - to[j]) * kWayLeft[k];
#endif
    }
    // A way runs one way (what is left of it only shrinks, which rounding keeps): its ends
    // bound it.
    for (size_t j = 0; j < static_cast<size_t>(n); ++j) {
      const float first = at[kLanesAcross + j], last = at[kSamples * kLanesAcross + j];
      const float way_lo = std::min(first, last), way_hi = std::max(first, last);
      lo = j == 0 ? way_lo : std::min(lo, way_lo);
      hi = j == 0 ? way_hi : std::max(hi, way_hi);
    }
  }

  // The ways (a bit each) whose place at sample k, taken from a threat's there, leaves it
  // within [low, high].
#if defined(__SSE2__)
  uint32_t within(size_t k, float path, __m128 low, __m128 high) const {
    const __m128 p = _mm_set1_ps(path);
    const float* row = &at[k * kLanesAcross];
    uint32_t in = 0;
    for (size_t q = 0; q < kLanesAcross; q += 4) {
      const __m128 rel = _mm_sub_ps(p, _mm_load_ps(row + q));
      in |= static_cast<uint32_t>(
                _mm_movemask_ps(_mm_and_ps(_mm_cmpge_ps(rel, low), _mm_cmple_ps(rel, high))))
            << q;
    }
    return in & ((1u << n) - 1);
  }
#else
  uint32_t within(size_t k, float path, float low, float high) const {
    const float* row = &at[k * kLanesAcross];
    uint32_t in = 0;
    for (size_t j = 0; j < static_cast<size_t>(n); ++j) {
      const float rel = path - row[j];
      in |= static_cast<uint32_t>(rel >= low && rel <= high) << j;
    }
    return in;
  }
#endif
};

}  // namespace

void Steering::weigh_places(const Places& places, Vec2 base, const Hull& hull, Scores& threat,
                            Scores& beam) {
  // The places' x are those of the aim and of a row's columns, their y those of the aim and
  // of the rows.
  Ways<12> xs;
  Ways<4> ys;
  static_assert(1 + kColumns <= 12 && 1 + kRows <= 4);
  std::array<uint8_t, 1 + kColumns> x_way;
  std::array<uint8_t, 1 + kRows> y_way;
  x_way[0] = xs.add(places[0].x);
  for (size_t c = 0; c < kColumns; ++c)
    x_way[1 + c] = xs.add(places[1 + c].x);
  y_way[0] = ys.add(places[0].y);
  for (size_t r = 0; r < kRows; ++r)
    y_way[1 + r] = ys.add(places[1 + r * kColumns].y);
  std::array<uint8_t, kPlaces> x_of, y_of;
  x_of[0] = x_way[0];
  y_of[0] = y_way[0];
  for (size_t r = 0; r < kRows; ++r)
    for (size_t c = 0; c < kColumns; ++c) {
      x_of[1 + r * kColumns + c] = x_way[1 + c];
      y_of[1 + r * kColumns + c] = y_way[1 + r];
    }
  xs.trace(base.x);
  ys.trace(base.y);
  const int nx = xs.n, ny = ys.n;

  // Each threat counts once for a place, at the first sample it is within reach of the
  // ship there: sample by sample, the ways' y within reach and the ways' x within reach, a
  // place's are those of both. The places (a bit each) of any set of ways are looked up, the
  // x ways' four at a time.
  threat.fill(0);
  std::array<std::array<uint32_t, 16>, 3> x_places{};
  std::array<uint32_t, 16> y_places{};
  for (size_t c = 0; c < kPlaces; ++c) {
    x_places[x_of[c] / 4u][1u << (x_of[c] % 4u)] |= 1u << c;
    y_places[1u << y_of[c]] |= 1u << c;
  }
  for (auto& table : x_places)
    for (size_t m = 3; m < 16; ++m)
      if (m & (m - 1)) table[m] = table[m & (m - 1)] | table[m & ~(m - 1)];
  for (size_t m = 3; m < 16; ++m)
    if (m & (m - 1)) y_places[m] = y_places[m & (m - 1)] | y_places[m & ~(m - 1)];
  for (size_t i = 0; i < threats_.size(); ++i) {
    const Threat& t = threats_[i];
    // Out of reach at every sample of every way: rounding keeps the order of differences, so
    // the nearest any sample can come is the difference of the bounds.
    if (t.path_hi.x - xs.lo < t.lo.x || t.path_lo.x - xs.hi > t.hi.x ||
        t.path_hi.y - ys.lo < t.lo.y || t.path_lo.y - ys.hi > t.hi.y)
      continue;
    const float* path_x = &paths_x_[i * kLanes];
    const float* path_y = &paths_y_[i * kLanes];
#if defined(__SSE2__)
    const __m128 lo_x = _mm_set1_ps(t.lo.x), hi_x = _mm_set1_ps(t.hi.x);
    const __m128 lo_y = _mm_set1_ps(t.lo.y), hi_y = _mm_set1_ps(t.hi.y);
#else
    const float lo_x = t.lo.x, hi_x = t.hi.x, lo_y = t.lo.y, hi_y = t.hi.y;
#endif
    uint32_t met = 0;  // the places met so far
    for (int k = t.first; k <= t.last; ++k) {
      const size_t sample = static_cast<size_t>(k);
      const uint32_t near_y = ys.within(sample, path_y[sample], lo_y, hi_y);
      if (!near_y) continue;
      const uint32_t near_x = xs.within(sample, path_x[sample], lo_x, hi_x);
      if (!near_x) continue;
      const uint32_t fresh = (x_places[0][near_x & 15u] | x_places[1][(near_x >> 4) & 15u] |
                              x_places[2][near_x >> 8]) &
                             y_places[near_y] & ~met;
      if (!fresh) continue;
      met |= fresh;
      const float weight = t.weight * kStrikeSoon[sample];
      for (uint32_t m = fresh; m; m &= m - 1)
        threat[static_cast<size_t>(std::countr_zero(m))] += weight;
    }
  }

  // A beam's reach at each sight for each y (the hull's top and bottom rows where it crosses
  // them) and the ship's sides for each x; a flash strikes a place at its first sight in
  // reach, three sights a flash.
  beam.fill(0);
  const size_t sights = sights_.size();
  if (sights == 0) return;
  static_assert(kFlashSights == 3);
  const float r = kHullHalf + 20;
  beam_rows_.resize(sights * static_cast<size_t>(ny) * 2);
  beam_sides_.resize(sights * static_cast<size_t>(nx) * 2);
  for (size_t k = 0; k < sights; ++k) {
    const BeamSight& s = sights_[k];
    for (int j = 0; j < ny; ++j) {
      const float to = ys.to[static_cast<size_t>(j)];
      const float ship_y = to + (base.y - to) * s.decay;
      float hit_lo = 1e9f, hit_hi = -1e9f;
      for (float y : {ship_y + hull.min_y, ship_y + hull.max_y}) {
        const float x = s.centre.x + (y - s.centre.y) * s.dir.x / s.dir.y;
        hit_lo = std::min(hit_lo, x);
        hit_hi = std::max(hit_hi, x);
      }
      float* row = &beam_rows_[(k * static_cast<size_t>(ny) + static_cast<size_t>(j)) * 2];
      row[0] = hit_lo;
      row[1] = hit_hi;
    }
    for (int j = 0; j < nx; ++j) {
      const float to = xs.to[static_cast<size_t>(j)];
      const float ship_x = to + (base.x - to) * s.decay;
      float* side = &beam_sides_[(k * static_cast<size_t>(nx) + static_cast<size_t>(j)) * 2];
      side[0] = ship_x + hull.min_x - r;
      side[1] = ship_x + hull.max_x + r;
    }
  }
  // Three sights a flash (foresee_beams): one hit per flash at most.
  const size_t row_step = static_cast<size_t>(ny) * 2, side_step = static_cast<size_t>(nx) * 2;
  for (size_t c = 0; c < kPlaces; ++c) {
    const float* row = &beam_rows_[y_of[c] * 2];
    const float* side = &beam_sides_[x_of[c] * 2];
    auto strikes = [&](size_t k) {
      const float* r_k = row + k * row_step;
      const float* s_k = side + k * side_step;
      return r_k[1] >= s_k[0] && r_k[0] <= s_k[1];
    };
    float sum = 0;
    for (size_t k = 0; k < sights; k += 3) {
      if (strikes(k))
        sum += sights_[k].strike;
      else if (strikes(k + 1))
        sum += sights_[k + 1].strike;
      else if (strikes(k + 2))
        sum += sights_[k + 2].strike;
    }
    beam[c] = sum;
  }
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

  // The places weighed: where the finger would aim, then a grid around the ship.
  Places places;
  size_t n = 0;
  places[n++] = {aim_x, home_.y};
  for (float dy : kRowSteps)
    for (float dx : kColumnSteps)
      places[n++] = {base.x + dx, base.y + dy};
  reach_lo_ = reach_hi_ = base;
  for (Vec2& c : places) {
    c.x = std::clamp(c.x, lo_x, hi_x);
    c.y = std::clamp(c.y, lo_y, kHighestBase);
    reach_lo_ = {std::min(reach_lo_.x, c.x), std::min(reach_lo_.y, c.y)};
    reach_hi_ = {std::max(reach_hi_.x, c.x), std::max(reach_hi_.y, c.y)};
  }

  const float now = static_cast<float>(frame_) / 60.0f;
  gather_threats(gf, base, hull);
  trace_threats(hull);
  watch_beams(gf, now);
  foresee_beams(now);
  // With nothing coming the dodge lines up as the tracker does; otherwise it weighs every
  // nearby place by what would strike it there.
  Vec2 best{aim_x, home_.y};
  if (near_threats_ > 0 || !sights_.empty()) {
    Scores threat, beam;
    weigh_places(places, base, hull, threat, beam);
    float best_score = 0;
    for (size_t i = 0; i < kPlaces; ++i) {
      const Vec2 c = places[i];
      const float score = 100.0f * (threat[i] + beam[i]) + 0.04f * std::abs(c.x - aim_x) +
                          0.06f * std::abs(c.y - home_.y) + 0.01f * (c - base).length();
      if (i == 0 || score < best_score) {
        best = c;
        best_score = score;
      }
    }
  }
  last_ = best;
  return last_;
}

}  // namespace game::sim
