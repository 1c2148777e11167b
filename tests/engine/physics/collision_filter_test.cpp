/*
 * Checks that two colliders meet only when each one's mask lets in the other's category, for solid
 * contacts and for trigger reports. The solid tests build a Field, set the hull's mask and
 * velocity, run frames and read where the hull came to rest; the trigger test reads the shared
 * Hits log instead. A Field owns a Runtime, so one must be gone before the next is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "physics_test_util.h"

namespace {

using engine::Collider;
using engine::Object;
using engine::Rigidbody;
using engine::Runtime;
using engine::Scene;
using engine::Vec2;
using physics_test::Hits;
using Log = std::vector<std::string>;

constexpr float kFrame = 1.0f / 60.0f;
constexpr uint16_t kHull = 0x0002;
constexpr uint16_t kBorder = 0x0004;
constexpr uint16_t kEnemy = 0x0008;
constexpr uint16_t kShot = 0x0010;

// The player's hull flying right into an enemy part (on the enemy's moving body) with the
// screen's right border behind it.
struct Field {
  Runtime rt;
  // Must stay below rt: members are initialised in the order they are declared, and this one calls
  // into rt.
  Scene& s = rt.current_scene();
  Rigidbody* hull;
  Collider* hull_box;
  Object* enemy_part;
  Field() {
    Object* ship = s.create_object("ship");
    hull = ship->add_component<Rigidbody>();
    hull->gravity_scale = 0;
    hull->freeze_rotation = true;
    hull_box = ship->add_component<engine::BoxCollider>(Vec2{100, 100});
    hull_box->set_category(kHull);

    Object* enemy = s.create_object("enemy");
    enemy->add_component<Rigidbody>()->set_kinematic(true);
    enemy_part = physics_test::make_part(s, "part", {200, 0}, {80, 80}, false, enemy);
    enemy_part->get_component<Collider>()->set_category(kEnemy);

    Object* border = s.create_object("border");
    border->set_position({450, 0});
    border->add_component<engine::BoxCollider>(Vec2{100, 4000})->set_category(kBorder);
  }
};

TEST(CollisionFilterTest, HullStopsAtTheBorderAndPassesThroughEnemyParts) {
  struct Case {
    uint16_t hull_mask;
    float stops_at;  // the hull's centre
  };
  // The hull reaches 50 px ahead of its centre, so the part's left edge at 160 gives 110 and the
  // border's at 400 gives 350. With nothing in the way, 600 px/s over 100 frames is 1000.
  const Case cases[] = {
      {Collider::kAllCategories, 110},  // unfiltered: the enemy's part blocks it
      {kBorder, 350},                   // only the border stops it
      {0, 1000},                        // meets nothing: flies out through the border
  };
  for (const Case& c : cases) {
    Field f;
    f.hull_box->set_mask(c.hull_mask);
    f.hull->set_velocity({600, 0});
    f.rt.run_frames(100, kFrame);
    EXPECT_NEAR(f.hull->object()->position().x, c.stops_at, 3.0f) << c.hull_mask;
    EXPECT_NEAR(f.hull->object()->position().y, 0, 0.5f) << c.hull_mask;
    EXPECT_EQ(f.enemy_part->position(), (Vec2{200, 0}));
  }
}

TEST(CollisionFilterTest, AFilterChangedDuringAFightAppliesAtTheNextStep) {
  Field f;
  f.hull->set_velocity({600, 0});
  f.rt.run_frames(30, kFrame);
  ASSERT_NEAR(f.hull->object()->position().x, 110, 3.0f);  // pressed against the part
  f.hull_box->set_mask(kBorder);
  // Being pressed against the part cost the hull its speed, so it is set again; the 240 px left to
  // the border take 24 of the 60 frames.
  f.hull->set_velocity({600, 0});
  f.rt.run_frames(60, kFrame);
  EXPECT_NEAR(f.hull->object()->position().x, 350, 3.0f);
}

TEST(CollisionFilterTest, TriggersReportOnlyWhatTheirFiltersLetMeet) {
  struct Case {
    uint16_t shot_mask, part_mask;
    Log expected;
  };
  // The last two cases each break one side only: in the second the shot's mask lacks kEnemy, in
  // the third the part's mask lacks kShot. One refusal is enough to silence both reports.
  const Case cases[] = {
      {kEnemy, Collider::kAllCategories, {"shot <- part", "part <- shot"}},
      {kHull, Collider::kAllCategories, {}},  // a shot meant for the player's ship
      {kEnemy, kHull, {}},                    // the part lets no shot in
  };
  for (const Case& c : cases) {
    Runtime rt;
    Scene& s = rt.current_scene();
    // The log is static and outlives each Runtime, so reports of the case before would otherwise
    // be compared here too.
    Hits::log().clear();
    Object* part = physics_test::make_part(s, "part", {0, 300}, {90, 90}, false);
    part->get_component<Collider>()->set_category(kEnemy);
    part->get_component<Collider>()->set_mask(c.part_mask);
    Object* shot = physics_test::make_shot(s, "shot", {0, 0}, {0, 600});
    shot->get_component<Collider>()->set_category(kShot);
    shot->get_component<Collider>()->set_mask(c.shot_mask);
    rt.run_frames(60, kFrame);
    EXPECT_EQ(Hits::log(), c.expected) << c.shot_mask << " " << c.part_mask;
  }
}

TEST(CollisionFilterTest, ClonesKeepTheirFilter) {
  Runtime rt;
  Scene& s = rt.current_scene();
  Object* tmpl = s.create_object("Fire");
  auto* c = tmpl->add_component<engine::CircleCollider>(8);
  c->set_category(kShot);
  c->set_mask(kEnemy);
  auto* copy = s.instantiate(*tmpl)->get_component<Collider>();
  EXPECT_EQ(copy->category(), kShot);
  EXPECT_EQ(copy->mask(), kEnemy);
}

}  // namespace
