#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "tools/sim/fight_sim.h"

namespace engine {
class CircleCollider;
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {
class AnimationAutoHide;
class globalFunctions;
}  // namespace game

namespace game::sim {

// The simulated finger: where on the battle field (world units) it holds the player's ship
// this frame, or nothing for no finger at all. It steers within the fight's own rules: the
// ship is pulled towards the finger by the fight's steering, nothing is moved by hand.
//
// Like a person's, the finger is not exact: it lands a little to the side of where it was
// meant to go, takes a moment to answer what it sees, and now and then, for a moment, the
// dodge forgets to look out. How is drawn from the fight's seed, apart from the fight's own
// random numbers, so the same seed plays the same fight and another seed another one.
class Steering {
 public:
  explicit Steering(Policy policy, uint64_t seed = 1) : policy_(policy), hand_(seed) {}

  std::optional<engine::Vec2> aim(const globalFunctions& gf);

 private:
  struct Threat {
    engine::Vec2 at, velocity;
    float radius = 0;
    float weight = 1;
    int first = 1, last = 0;  // the samples worth a look
    // Where it strikes the hull, relative to the base (trace_threats).
    engine::Vec2 lo{}, hi{};
    engine::Vec2 path_lo{}, path_hi{};  // the bounds of its path over those samples
  };
  // An enemy beam and when it is next due to flash, from when it flashed last.
  struct Beam {
    engine::Ref<engine::Object> beam;
    bool was_on = false;
    float next_show = 0;
    bool seen = false;
    const engine::Object* now = nullptr;  // the beam's object, at the latest look
    // Its flash and collider, found once: an object's components go only with it, and new
    // ones come after the old.
    const AnimationAutoHide* flash = nullptr;
    const engine::Collider* collider = nullptr;
  };
  // The enemy's movement as it stands, read once per decision.
  struct Sway {
    bool moving = false, arrived = false;
    float x = 0, local_x = 0, centre_x = 0, radius = 0, speed = 0, angle = 0;
  };
  struct Hull {
    // Bounds of the part centres around the base, in world units.
    float min_x = 0, max_x = 0, min_y = 0, max_y = 0;
  };

  // Where the enemy's centre line will be when shots fired now arrive.
  void read_sway(const globalFunctions& gf);
  float enemy_x_ahead(float seconds) const;
  float shot_lead(const globalFunctions& gf) const;
  std::optional<engine::Vec2> chase_prize(const globalFunctions& gf, engine::Vec2 base) const;
  // The enemy's shots and the asteroid that may strike the ship within the horizon.
  void gather_threats(const globalFunctions& gf, engine::Vec2 base, const Hull& hull);
  void watch_beams(const globalFunctions& gf, float now);
  // Where each beam due soon will lie while it flashes, worked out once per decision.
  void foresee_beams(float now);
  // Keeps a threat that comes level with the ship unless it is out of reach of every place.
  void keep(const Threat& t, const Hull& hull);
  // Whether a threat comes level with the ship within the horizon, and at which samples.
  static bool near_enough(Threat& t, engine::Vec2 base, const Hull& hull);
  // Where each threat will be at each sample it is worth a look at, worked out once per
  // decision for all the places weighed.
  void trace_threats(const Hull& hull);

  // The places a decision weighs: where the finger would aim, then a grid around the ship,
  // row by row.
  static constexpr size_t kRows = 3, kColumns = 9;
  static constexpr std::array<float, kRows> kRowSteps{0.0f, -110.0f, 110.0f};
  static constexpr std::array<float, kColumns> kColumnSteps{
      0.0f, -70.0f, 70.0f, -150.0f, 150.0f, -250.0f, 250.0f, -380.0f, 380.0f};
  static constexpr size_t kPlaces = 1 + kRows * kColumns;
  using Places = std::array<engine::Vec2, kPlaces>;
  using Scores = std::array<float, kPlaces>;
  // What would strike the ship on its way to each place: the threats' share and the beams'.
  // The way's x and y are worked out once for each x and y the places have (a grid has few),
  // and a threat or a beam is weighed against all of those at once before the places.
  void weigh_places(const Places& places, engine::Vec2 base, const Hull& hull, Scores& threat,
                    Scores& beam);

  // The hand's slips for this decision: its aim's error and whether the dodge looks out.
  void slip();

  Policy policy_;
  std::mt19937_64 hand_;
  long next_decision_ = 0;
  long next_error_ = 0;
  float error_x_ = 0;
  long lapse_until_ = 0;
  long frame_ = 0;
  bool home_known_ = false;
  engine::Vec2 home_;
  std::optional<engine::Vec2> last_;
  float lead_ = -1;
  std::vector<Threat> threats_;
  int near_threats_ = 0;              // that come level with the ship, kept or not
  engine::Vec2 reach_lo_, reach_hi_;  // the bounds of the places and of the ship
  // Where each threat will be at each sample, its x and its y, 16 lanes a threat.
  std::vector<float> paths_x_, paths_y_;
  // A shot's collider and body, found once while it stays at its place among the shots.
  struct ShotLook {
    const engine::Object* shot = nullptr;
    uint64_t serial = 0;
    const engine::CircleCollider* collider = nullptr;
    const engine::Rigidbody* body = nullptr;
  };
  std::vector<ShotLook> shot_looks_;
  std::vector<Beam> beams_;
  struct BeamSight {
    float time, decay;  // seconds ahead, and how much of the ship's way is left by then
    engine::Vec2 centre, dir;
    float strike;  // what a hit then weighs
  };
  std::vector<BeamSight> sights_;
  // Room for weigh_places: the beams' reach at each sight for each y of the places, and the
  // ship's sides at each sight for each x.
  std::vector<float> beam_rows_, beam_sides_;
  Sway sway_;
};

}  // namespace game::sim
