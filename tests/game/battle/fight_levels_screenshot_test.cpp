// Fights in a real window, to be looked at, for tests/fight_screenshots.sh (run under Xvfb):
// levels 1, 40 and 120 two seconds in, and a fight mid-way with explosions, a falling prize,
// shields and damaged health bars. Without GRIDFLEET_SCREENSHOT_DIR these tests skip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/time.h"
#include "engine/host/main_loop.h"
#include "hits_support.h"
#include "tests/support/screenshots.h"

namespace game {
namespace {

using namespace game::battle_testing;
using engine::Object;
using G = GlobalVariables;

ShipGrid grid_of(const char* const (&rows)[5][5]) {
  ShipGrid grid(G::ShipMaxSizeY, G::ShipMaxSizeX, std::string(kEmptyCell));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
      grid(y, x) = rows[y][x];
  return grid;
}

// A player some way in: triple fire, lasers, a minigun, an anti-laser and a laser shield.
ShipGrid middle_ship() {
  const char* rows[5][5] = {{"   ", "   ", "   ", "   ", "   "},
                            {"   ", "A2^", "B1^", "A2^", "   "},
                            {"S3^", "B0^", "A4^", "B0^", "S3^"},
                            {"   ", "A2^", "o0^", "A2^", "   "},
                            {"   ", "C0^", "E1^", "C0^", "   "}};
  return grid_of(rows);
}

// Every cell a strong part, as in the busiest-fight benchmark.
ShipGrid full_ship() {
  const char* rows[5][5] = {{"A4^", "B3^", "A3^", "B3^", "A4^"},
                            {"A3^", "E2^", "B2^", "E1^", "A3^"},
                            {"B4^", "H0^", "o0^", "H0^", "B4^"},
                            {"A3^", "C1^", "E0^", "C1^", "A3^"},
                            {"D1^", "A4^", "B2^", "A4^", "D1^"}};
  return grid_of(rows);
}

class FightLevelScreenshots : public HitsSceneTest {
 protected:
  void SetUp() override {
    out_ = test_support::screenshot_dir();
    if (out_.empty()) GTEST_SKIP() << "GRIDFLEET_SCREENSHOT_DIR is not set";
    HitsSceneTest::SetUp();
    levels_.reset();  // the game's own levels, as the README shows them
    hints_done();
  }

  // Opens the fight on `level` with `ship` in a window and writes the picture after `after`
  // seconds; `each_frame` runs at the start of every frame with the game time.
  void shoot(const std::string& file, int level, const ShipGrid& ship, double after,
             std::function<void(double)> each_frame = {}) {
    G::game_started = true;
    G::level = level;
    G::PlayerShipParts = ship;
    engine::MainLoopOptions options;
    options.screenshot = out_ + "/" + file;
    options.screenshot_after = after;
    auto loop = engine::MainLoop::create(*runtime_, options);
    ASSERT_NE(loop, nullptr) << "no window (is a display there?)";
    runtime_->load_scene("Play");
    runtime_->add_input_handler([&](engine::Scene&) {
      if (each_frame) each_frame(engine::Time::time());
    });
    while (loop->run_one_frame()) {
    }
    EXPECT_EQ(loop->exit_code(), 0);
  }
  // As shoot(), in frames of a fixed 1/60 s: the same picture every time.
  void shoot_fixed(const std::string& file, int level, const ShipGrid& ship, double after,
                   std::function<void(double)> each_frame) {
    G::game_started = true;
    G::level = level;
    G::PlayerShipParts = ship;
    engine::MainLoopOptions options;
    options.screenshot = out_ + "/" + file;
    options.screenshot_after = after;
    options.fixed_frame_time = true;
    auto loop = engine::MainLoop::create(*runtime_, options);
    ASSERT_NE(loop, nullptr) << "no window (is a display there?)";
    runtime_->load_scene("Play");
    runtime_->add_input_handler([&](engine::Scene&) { each_frame(engine::Time::time()); });
    while (loop->run_one_frame()) {
    }
    EXPECT_EQ(loop->exit_code(), 0);
  }
  void new_runtime() {
    TearDown();
    HitsSceneTest::SetUp();
  }

  std::string out_;
};

TEST_F(FightLevelScreenshots, LevelsTwoSecondsIn) {
  engine::Random::seed(1);
  shoot("fight_level_1.png", 1, G::PlayerShipParts, 2.0);
  new_runtime();
  engine::Random::seed(40);
  shoot("fight_level_40.png", 40, middle_ship(), 2.0);
  new_runtime();
  engine::Random::seed(120);
  shoot("fight_level_120.png", 120, full_ship(), 2.0);
}

TEST_F(FightLevelScreenshots, MidWay) {
  // Level 45's shielded enemy against the middle ship, three seconds in. A window's frames
  // follow the clock, so the fight is not the same from run to run: so that the picture
  // always shows them, the asteroid is sent at 2 s and, a quarter of a second before the
  // picture, an enemy gun goes as a hit would take it, with its explosion and its prize.
  engine::Random::seed(5);
  const char* after_env = std::getenv("GRIDFLEET_SCREENSHOT_AFTER");
  const double after = after_env ? std::atof(after_env) : 3.0;
  bool sent = false, hit = false;
  shoot("fight_midway.png", 45, middle_ship(), after, [&](double time) {
    if (!sent && time >= 2.0) {
      sent = true;
      gf().add_astroid();
    }
    if (hit || time < after - 0.25) return;
    hit = true;
    for (engine::Object* part : enemy_ship()->children()) {
      const PartObjectName name = parse_part_object_name(part->name());
      if (!name.valid || name.type() != "A") continue;
      gf().relese_part(part->name(), part->position(), name.cell.substr(0, 2));
      gf().destroy_part(part, gf().audioSource.get());
      break;
    }
  });
}

// The fight's effects as they look, each a moment after it began, in frames of a fixed
// 1/60 s so that the picture is the same every time: a hit's flash and sparks, a part going
// with its debris, a base going with the screen's white flash.
TEST_F(FightLevelScreenshots, Effects) {
  struct Shot {
    const char* file;
    double at;  // when the effect begins; the picture is taken a few frames later
    double after;
    std::function<void(globalFunctions&)> begin;
  };
  // The first enemy part of a type (level 45, without its asteroid, against the middle ship).
  auto enemy_part = [](globalFunctions& gf, const char* type) -> Object* {
    for (Object* part : gf.EnemyShip->children()) {
      const PartObjectName name = parse_part_object_name(part->name());
      if (name.valid && name.type() == type) return part;
    }
    return nullptr;
  };
  const Shot shots[] = {
      {"fight_hit_flash.png", 2.5, 2.5 + 2.0 / 60,
       [&](globalFunctions& g) {
         // Two player fireballs land on enemy parts, a beam on the enemy's shield.
         int landed = 0;
         for (Object* shot : g.Fires_group->children()) {
           if (shot->name().rfind("PlayerFire", 0) != 0 || !shot->compare_tag("fire")) continue;
           Object* target = enemy_part(g, landed == 0 ? "B" : "D");
           if (!target) continue;
           shot->set_position(target->position() + engine::Vec2{0, -40});
           arm(shot);
           contact(shot, target);
           if (++landed == 2) break;
         }
         Object* beam = nullptr;
         for (Object* part : g.PlayerShip->children())
           for (Object* shot : part->children())
             if (shot->compare_tag("laser")) beam = shot;
         for (Object* part : g.EnemyShip->children())
           for (Object* shield : part->children())
             if (beam && shield->compare_tag("defence")) {
               arm(beam);
               contact(beam, shield);
               return;
             }
       }},
      {"fight_explosion.png", 2.5, 2.5 + 7.0 / 60,
       [&](globalFunctions& g) {
         if (Object* part = enemy_part(g, "B")) g.destroy_part(part, g.audioSource.get());
       }},
      {"fight_base_destroyed.png", 2.5, 2.5 + 4.0 / 60, [&](globalFunctions& g) { g.NextLevel(); }},
  };
  bool first = true;
  for (const Shot& s : shots) {
    if (!first) new_runtime();
    first = false;
    engine::Random::seed(5);
    G::astroid_shown_percentage = 0;
    bool begun = false;
    shoot_fixed(s.file, 45, middle_ship(), s.after, [&](double time) {
      if (begun || time < s.at) return;
      begun = true;
      s.begin(gf());
    });
  }
}

// Every fight screenshot shows a picture: many colours, portrait.
TEST_F(FightLevelScreenshots, AreNotBlank) {
  for (const char* name :
       {"fight_level_1.png", "fight_level_40.png", "fight_level_120.png", "fight_midway.png",
        "fight_hit_flash.png", "fight_explosion.png", "fight_base_destroyed.png"}) {
    test_support::expect_portrait_picture(out_ + "/" + name, 200);
  }
}

}  // namespace
}  // namespace game
