// The simulated finger in the real "Play" scene: the dodge steps out of the way of an enemy
// fireball coming at the ship, and lines up under the enemy as the tracker does when what comes
// passes by.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/resources.h"
#include "game/battle/global_functions.h"
#include "game/flow/game_scenes.h"
#include "game/rules/global_variables.h"
#include "game/rules/object_names.h"
#include "game/rules/ship_grid.h"
#include "tests/game/fresh_game_test.h"
#include "tests/tools/sim/test_levels.h"
#include "tools/sim/steering.h"

namespace game::sim {
namespace {

using engine::Object;
using engine::Vec2;
using G = GlobalVariables;

// An enemy of blocks around its base: nothing of its own comes at the player.
using test_levels::kUnarmedEnemy;

class SteeringTest : public testing_support::FreshGameTest {
 protected:
  void SetUp() override {
    FreshGameTest::SetUp();
    std::filesystem::create_directories(dir_ / "assets" / "levels");
    std::ofstream(dir_ / "assets" / "levels" / "1.txt") << kUnarmedEnemy;
    engine::Resources::set_assets_dir(dir_ / "assets");
    ASSERT_TRUE(G::Update_EnemyShipParts(1));
    G::game_started = true;
    G::level = 1;
    G::PlayerShipParts = default_player_ship();
    engine::Random::seed(1);
    register_game_scenes(runtime_);
    runtime_.load_scene(kScenePlay);
    Object* controller = runtime_.current_scene().find("GlobalFunctions");
    gf_ = controller ? controller->get_component<globalFunctions>() : nullptr;
    ASSERT_TRUE(gf_);
    runtime_.run_frame(1.0f / 60);  // the ships are built
    ASSERT_TRUE(gf_->PlayerShip.get() && gf_->Fires_group.get());
  }
  void TearDown() override {
    engine::Resources::set_assets_dir({});
    FreshGameTest::TearDown();
  }
  // An enemy fireball at `x`, `ahead` above the player's base, falling at `speed`.
  void fire_at(float x, float ahead, float speed) {
    engine::Scene& scene = runtime_.current_scene();
    const Vec2 base = gf_->PlayerShip->position();
    Object* shot = scene.create_object(std::string(kEnemyFire) + "_test", gf_->Fires_group.get());
    shot->set_tag(std::string(kTagFire));
    shot->set_position({x, base.y + ahead});
    shot->add_component<engine::CircleCollider>(15.0f)->set_trigger(true);
    shot->add_component<engine::Rigidbody>()->set_velocity({0, -speed});
  }
  std::optional<Vec2> first_aim(Policy policy) {
    Steering steering(policy, 1);
    return steering.aim(*gf_);
  }

  engine::Runtime runtime_;
  globalFunctions* gf_ = nullptr;
};

TEST_F(SteeringTest, TheDodgeStepsOutOfTheWayOfWhatComesAtTheShip) {
  struct Case {
    const char* what;
    float aside;  // of the fireball, from where the tracker lines up
    bool dodged;
  };
  const Case cases[] = {
      {"nothing comes", 0, false},
      {"a fireball straight at the base", 0, true},
      {"a fireball at a part beside the base", 60, true},
      {"a fireball that passes far to the side", 450, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    // The case before's fireball goes first.
    for (Object* shot : gf_->Fires_group->children())
      if (shot->name().starts_with(kEnemyFire)) runtime_.current_scene().destroy(shot);
    runtime_.run_frame(1.0f / 60);
    // The ship where the tracker lines up, so that staying is lining up; the fireball comes
    // down on that line or beside it.
    std::optional<Vec2> track = first_aim(Policy::Track);
    ASSERT_TRUE(track);
    Object* ship = gf_->PlayerShip.get();
    ship->set_position({track->x, ship->position().y});
    track = first_aim(Policy::Track);
    ASSERT_TRUE(track);
    ASSERT_FLOAT_EQ(track->x, ship->position().x);
    const float line = track->x + c.aside;
    if (i > 0) fire_at(line, 450, 900);
    ASSERT_EQ(first_aim(Policy::Track), track);  // the fireball is no matter to it
    const std::optional<Vec2> dodge = first_aim(Policy::Dodge);
    ASSERT_TRUE(dodge);
    if (!c.dodged) {
      EXPECT_EQ(dodge->x, track->x);
      EXPECT_EQ(dodge->y, track->y);
      continue;
    }
    // Clear of the fireball's line by more than it can reach: the default ship's guns sit 88
    // to each side of the base, a part is 88 wide, the fireball 15 round.
    EXPECT_GT(std::abs(dodge->x - line), 88.0f + 44.0f + 15.0f)
        << "lined up at x " << track->x << ", aimed at x " << dodge->x << ", base at x "
        << gf_->PlayerShip->position().x;
  }
}

}  // namespace
}  // namespace game::sim
