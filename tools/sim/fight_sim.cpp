/*
 * Plays one fight of the play scene frame by frame and records what happened in it. run_fight puts
 * the level, ship and seed into the shared GlobalVariables state, loads the scene, then alternates
 * between moving a simulated finger and running a frame. From the second frame on it compares the
 * status grids with a copy from the frame before to count damage, and checks the watched part
 * objects for losses. describe turns the finished result into text. Because the fight lives in
 * global state, two fights cannot run side by side in one process.
 */
#include "tools/sim/fight_sim.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "engine/audio/audio_backend.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/battle/global_functions.h"
#include "game/battle/level_outcome_rules.h"
#include "game/flow/game_scenes.h"
#include "game/rules/global_variables.h"
#include "game/rules/object_names.h"
#include "game/rules/ship_grid.h"
#include "tools/sim/steering.h"

namespace game::sim {

using engine::Object;
using G = GlobalVariables;

namespace {

// Simulated seconds per step. main.cpp divides frame counts by the same 60 to report seconds of
// fight, so the two must change together.
constexpr float kFrame = 1.0f / 60;
// After a win the falling prizes take a few seconds to reach the ship or leave the field.
constexpr float kPrizeWait = 15;
constexpr int kFinger = 0;

// Points lost from one frame to the next, by the kind of part in each cell; healing (points
// coming back) is not damage.
template <class GridT>
void tally_drops(const StatusGrid& before, const StatusGrid& now, const GridT& ship,
                 const char* suffix, DamageByKind& into) {
  if (now == before) return;  // most frames nobody is hit
  for (int y = 0; y < now.rows(); ++y)
    for (int x = 0; x < now.cols(); ++x) {
      // Points below zero count as zero, so a blow larger than what was left adds just what was
      // there: going from 3 to -2 adds 3, not 5.
      const int was = std::max(0, before(y, x));
      const int is = std::max(0, now(y, x));
      if (is >= was) continue;
      const auto& cell = ship(y, x);
      std::string code;
      // An enemy cell is tested before it is dereferenced, and an empty one leaves the code empty;
      // a player cell goes to part_code as it is.
      if constexpr (std::is_same_v<GridT, EnemyShipGrid>) {
        if (cell) code = part_code(*cell);
      } else {
        code = part_code(cell);
      }
      // Cells with the same part code share one entry, which starts at 0 when first touched. The
      // suffix keeps shield points apart from the part's own.
      into[code + suffix] += was - is;
    }
}

// The code is stored beside the reference because the object may no longer be there when its loss
// is noted. `gone` makes each loss count once.
struct PartWatch {
  engine::Ref<Object> part;
  std::string code;
  bool gone = false;
};

// Lists the children the ship has at the time of the call; parts added later are not watched. A
// child whose name does not parse is kept under its full name, and a null ship gives an empty
// list.
std::vector<PartWatch> watch_parts(Object* ship) {
  std::vector<PartWatch> out;
  if (!ship) return out;
  for (Object* child : ship->children()) {
    if (child->name() == kHealthBarName) continue;
    const PartObjectName name = parse_part_object_name(child->name());
    out.push_back({child, name.valid ? name.cell : child->name()});
  }
  return out;
}

void note_losses(std::vector<PartWatch>& parts, std::vector<std::string>& into) {
  for (PartWatch& w : parts) {
    if (w.gone) continue;
    const Object* o = w.part.get();
    // A part is lost once its object is gone, is due to be destroyed or has been switched off.
    // Parts lost in the same frame are listed in child order.
    if (o && !o->destroy_requested() && o->active_self()) continue;
    w.gone = true;
    into.push_back(w.code);
  }
}

// The state a level select leaves for a fight, plus the per-fight flags a fight left behind.
void prepare_state(const FightSetup& setup) {
  G::game_started = true;
  G::game_paused = false;
  G::level = setup.level;
  G::PlayerShipParts = setup.ship;
  G::next_scene.clear();
  // Seeded before the runtime exists, so that random draws made while the scene opens follow from
  // the seed too.
  engine::Random::seed(setup.seed);
}

}  // namespace

// The match is exact, lower case included. policy_name gives the same words back, so a new policy
// needs a line in both.
std::optional<Policy> policy_from_name(std::string_view name) {
  if (name == "hold") return Policy::Hold;
  if (name == "dodge") return Policy::Dodge;
  if (name == "track") return Policy::Track;
  return std::nullopt;
}

const char* policy_name(Policy policy) {
  switch (policy) {
    case Policy::Hold:
      return "hold";
    case Policy::Dodge:
      return "dodge";
    case Policy::Track:
      return "track";
  }
  return "";
}

const char* outcome_name(Outcome outcome) {
  switch (outcome) {
    case Outcome::Win:
      return "win";
    case Outcome::Loss:
      return "loss";
    case Outcome::TimeOut:
      return "time-out";
  }
  return "";
}

int FightResult::total_dealt() const {
  int sum = 0;
  for (const auto& [kind, points] : damage_dealt)
    sum += points;
  return sum;
}

int FightResult::total_taken() const {
  int sum = 0;
  for (const auto& [kind, points] : damage_taken)
    sum += points;
  return sum;
}

std::optional<FightResult> run_fight(const FightSetup& setup, std::string* error) {
  // The fight reads the level file itself as it opens (once, in its first frame).
  const auto unreadable = [&] {
    if (error) *error = "level " + std::to_string(setup.level) + " could not be read";
    return std::nullopt;
  };
  // Checked before prepare_state, so a level out of range leaves the game state untouched.
  if (setup.level < 1 || setup.level > G::level_last) return unreadable();
  prepare_state(setup);
  engine::Log::clear();
  if (auto* silent = engine::Audio::silent()) silent->clear();

  engine::Runtime runtime;
  register_game_scenes(runtime);
  runtime.load_scene(kScenePlay);
  engine::Scene& scene = runtime.current_scene();
  Object* controller = scene.find("GlobalFunctions");
  globalFunctions* gf = controller ? controller->get_component<globalFunctions>() : nullptr;
  if (!gf) {
    if (error) *error = "the fight did not open";
    return std::nullopt;
  }

  FightResult result;
  Steering steering(setup.policy, setup.seed);
  bool finger_down = false;
  StatusGrid player_sts, enemy_sts, player_shields, enemy_shields;
  std::vector<PartWatch> player_parts, enemy_parts;
  std::optional<float> decided;
  // A win adds the caught prizes at the end of storage, so the entries from this index on are the
  // ones this fight brought.
  const size_t storage_before = G::storage.size();
  float time = 0;

  auto snapshot = [&] {
    player_sts = G::playerPartSts;
    enemy_sts = G::enemyPartSts;
    player_shields = G::playerActiveDefenceSts;
    enemy_shields = G::enemyActiveDefenceSts;
  };

  while (true) {
    // No touch before the first frame, since the ships that steering looks at are built in it.
    if (result.frames > 0) {
      const std::optional<engine::Vec2> aim = steering.aim(*gf);
      if (aim) {
        // Steering aims in world coordinates, while touches are given in screen ones.
        const engine::Vec2 screen = scene.camera().world_to_screen(*aim);
        if (!finger_down)
          engine::Input::touch_down(kFinger, screen);
        else
          engine::Input::touch_move(kFinger, screen);
        finger_down = true;
      } else if (finger_down) {
        engine::Input::touch_up(kFinger,
                                scene.camera().world_to_screen(gf->PlayerShip->position()));
        finger_down = false;
      }
    }
    runtime.run_frame(kFrame);
    ++result.frames;
    time += kFrame;
    if (result.frames == 1) {
      // A level that cannot be read sends the player back to the level select instead, and
      // the fight's scene is gone.
      if (runtime.current_scene().name() != kScenePlay) return unreadable();
      // Both ships are built in the first frame; damage counts from here.
      snapshot();
      player_parts = watch_parts(gf->PlayerShip.get());
      enemy_parts = watch_parts(gf->EnemyShip.get());
      continue;
    }
    // Damage and losses stop counting once the fight is decided; the wait after a win adds frames
    // but no points.
    if (!decided) {
      tally_drops(enemy_sts, G::enemyPartSts, G::EnemyShipParts, "", result.damage_dealt);
      tally_drops(enemy_shields, G::enemyActiveDefenceSts, G::EnemyShipParts, " shield",
                  result.damage_dealt);
      tally_drops(player_sts, G::playerPartSts, G::PlayerShipParts, "", result.damage_taken);
      tally_drops(player_shields, G::playerActiveDefenceSts, G::PlayerShipParts, " shield",
                  result.damage_taken);
      // Must follow the four tallies: they need the grids of the frame before, and the next frame
      // needs these.
      snapshot();
      // The enemy is checked first, so a frame in which both ships are destroyed is a win.
      if (G::enemy_destroyed) {
        decided = time;
        result.outcome = Outcome::Win;
        if (Object* player = gf->PlayerShip.get())
          result.stars =
              stars_for_win(player->child_count(), gf->total_ship_parts, gf->revive_used);
        // The enemy's parts go with its base: those are not counted as shot down.
        note_losses(player_parts, result.parts_lost);
      } else if (G::player_destroyed) {
        decided = time;
        result.outcome = Outcome::Loss;
        // The loss has emptied what was caught; the list keeps what it was.
        note_losses(enemy_parts, result.parts_destroyed);
        break;
      } else {
        note_losses(player_parts, result.parts_lost);
        note_losses(enemy_parts, result.parts_destroyed);
        result.prizes = G::level_temp_storage;
        // Half a frame of slack absorbs rounding in the summed time. With a limit of 1 s, frame 59
        // gives about 0.992 and goes on, while frame 60 stops even if the sum is a hair under 1.
        // The outcome then keeps its initial value, TimeOut.
        if (time + kFrame * 0.5f >= setup.time_limit) break;
      }
      continue;
    }
    // Won: wait for the falling prizes (and an asteroid still on its way).
    if (G::level_ended || time - *decided > kPrizeWait) break;
  }
  result.fight_time = decided ? *decided : time;
  // With 10 entries in storage before the fight and 12 after it, the last two are the prizes. If
  // the wait ran out before the level ended, they are still in the temporary list.
  if (result.outcome == Outcome::Win) {
    // A whole win has moved what was caught into storage; one still waiting has not.
    if (G::level_ended && G::storage.size() >= storage_before)
      result.prizes.assign(G::storage.begin() + static_cast<long>(storage_before),
                           G::storage.end());
    else
      result.prizes = G::level_temp_storage;
  }
  // Input is reached through static calls and not through the runtime, so a finger left down here
  // could carry over into the next fight.
  if (finger_down) engine::Input::reset();
  return result;
}

// The first line reads like "level 3, dodge, seed 1: win after 42.50 s (3 stars)"; stars are shown
// for a win alone.
std::string describe(const FightSetup& setup, const FightResult& r) {
  char head[160];
  std::snprintf(head, sizeof head, "level %d, %s, seed %llu: %s after %.2f s", setup.level,
                policy_name(setup.policy), static_cast<unsigned long long>(setup.seed),
                outcome_name(r.outcome), static_cast<double>(r.fight_time));
  std::string out = head;
  if (r.outcome == Outcome::Win) out += " (" + std::to_string(r.stars) + " stars)";
  out += "\n";
  auto damage = [](const char* title, const DamageByKind& d, int total) {
    std::string line = std::string("  ") + title + ": " + std::to_string(total);
    if (!d.empty()) {
      line += " (";
      bool first = true;
      // The map is ordered by its keys, so the kinds come out sorted by code, as in "damage dealt:
      // 7 (A2 4, E0 shield 3)".
      for (const auto& [kind, points] : d) {
        if (!first) line += ", ";
        line += kind + " " + std::to_string(points);
        first = false;
      }
      line += ")";
    }
    return line + "\n";
  };
  auto list = [](const char* title, const std::vector<std::string>& codes) {
    std::string line = std::string("  ") + title + ": " + std::to_string(codes.size());
    if (!codes.empty()) {
      line += " (";
      for (size_t i = 0; i < codes.size(); ++i)
        line += (i ? " " : "") + codes[i];
      line += ")";
    }
    return line + "\n";
  };
  out += damage("damage dealt", r.damage_dealt, r.total_dealt());
  out += damage("damage taken", r.damage_taken, r.total_taken());
  out += list("parts lost", r.parts_lost);
  out += list("enemy parts destroyed", r.parts_destroyed);
  out += list("prizes caught", r.prizes);
  return out;
}

}  // namespace game::sim
