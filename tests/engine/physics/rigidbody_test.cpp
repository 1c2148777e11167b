/*
 * Checks how a Rigidbody moves its object: by forces, gravity, its own velocity and placement from
 * code, for dynamic and kinematic bodies. Most tests make a body through the fixture's helper, run
 * whole frames of a sixtieth of a second and compare the object's position with speed times time.
 * One such frame runs one physics step, which is what lets the expected values be worked out by
 * hand. Tolerances allow for rounding and for the small gap or overlap of a resting contact.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "physics_test_util.h"

namespace {

using engine::BodyType;
using engine::Object;
using engine::Rigidbody;
using engine::Runtime;
using engine::Scene;
using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = engine::PhysicsWorld::kStep;

class RigidbodyTest : public ::testing::Test {
 protected:
  Runtime rt;
  Scene& s = rt.current_scene();
  // Gravity is off unless asked for, and the body has no collider, so nothing but what the test
  // does can move it.
  Rigidbody* body(const char* name, Vec2 pos, float mass = 1, float gravity = 0) {
    Object* o = s.create_object(name);
    o->set_position(pos);
    auto* rb = o->add_component<Rigidbody>();
    rb->mass = mass;
    rb->gravity_scale = gravity;
    return rb;
  }
};

// Each case in a runtime of its own: there is one runtime at a time.
TEST(RigidbodyCases, ForceForOneStepChangesVelocityByForceTimesStepOverMass) {
  struct Case {
    float mass;
    Vec2 force;
    bool with_shape;
  };
  // With a step of 1/60 s the expected speeds are 57600 / 60 / 1 = 960 up, 1200 / 60 / 2 = 10 to
  // the right, and (-20, 40) for the light body.
  const Case cases[] = {
      {1, {0, 57600}, false},  // a speed-5 gun on a 1920 px screen: 5 x 1920 x 6
      {2, {1200, 0}, true},
      {0.25f, {-300, 600}, true},
  };
  for (const Case& c : cases) {
    Runtime local;
    Object* o = local.current_scene().create_object("shot");
    auto* rb = o->add_component<Rigidbody>();
    rb->mass = c.mass;
    rb->gravity_scale = 0;
    // Box2D can work out a body's mass from its shapes; the cases with a circle show that the mass
    // set above is the one that counts.
    if (c.with_shape) o->add_component<engine::CircleCollider>(8)->set_trigger(true);
    rb->add_force_for_one_step(c.force);
    local.run_frame(kFrame);
    Vec2 expected = c.force * kStep / c.mass;
    // The second term grows with the speed, since a float's rounding error does: at 960 px/s about
    // 0.1 px/s is allowed.
    EXPECT_NEAR(rb->velocity().x, expected.x, 0.01f + 1e-4f * std::fabs(expected.x));
    EXPECT_NEAR(rb->velocity().y, expected.y, 0.01f + 1e-4f * std::fabs(expected.y));
    local.run_frames(30, kFrame);  // only one step's worth: the speed then stays
    EXPECT_NEAR(rb->velocity().y, expected.y, 0.01f + 1e-4f * std::fabs(expected.y));
    // Moved by the velocity for the 31 steps.
    EXPECT_NEAR(o->position().y, expected.y * kStep * 31, 0.5f);
  }
}

TEST_F(RigidbodyTest, ForceAlongTheObjectsUpDirection) {
  Rigidbody* rb = body("shot", {0, 0});
  rb->object()->set_rotation(180);  // an enemy gun faces down
  // Turned by 180 degrees, up is (0, -1), so the force is 6000 downwards and one step gives 6000 /
  // 60 = 100 px/s.
  rb->add_force_for_one_step(rb->object()->up() * 6000);
  rt.run_frame(kFrame);
  EXPECT_NEAR(rb->velocity().x, 0, 1e-3f);
  EXPECT_NEAR(rb->velocity().y, -100, 0.01f);
}

TEST_F(RigidbodyTest, GravityScaleTimesNinePointEightOnePixels) {
  // The division comes before the cast: 1920 / 50 is 38 here, not 38.4, and the expected values
  // use 38.
  Rigidbody* rb = body("prise", {0, 0}, 1, static_cast<float>(engine::Screen::height() / 50));
  rt.run_frames(60, kFrame);
  EXPECT_NEAR(rb->velocity().y, -9.81f * 38, 0.5f);
  // The tolerance is wide because Box2D updates the velocity before the position in each step:
  // after 60 steps the body has fallen about 189.5 px, against 186.4 by the formula.
  EXPECT_NEAR(rb->object()->position().y, -0.5f * 9.81f * 38, 8.0f);
  Rigidbody* floating = body("shot", {0, 0});
  rt.run_frames(60, kFrame);
  EXPECT_EQ(floating->velocity(), (Vec2{0, 0}));
}

TEST_F(RigidbodyTest, VelocityMovesTheObjectAndCodeCanTeleportIt) {
  Rigidbody* rb = body("ship", {0, -600});
  rb->set_velocity({500, 250});
  rt.run_frames(60, kFrame);
  EXPECT_NEAR(rb->object()->position().x, 500, 0.5f);
  EXPECT_NEAR(rb->object()->position().y, -350, 0.5f);
  // Six frames at 500 px/s then give 50 px from the new place, which shows that the step starts
  // from where code put the object and not from where the body was.
  rb->object()->set_position({0, 0});  // relaunched: placed, keeps its velocity
  rt.run_frames(6, kFrame);
  EXPECT_NEAR(rb->object()->position().x, 50, 0.1f);
  EXPECT_EQ(rb->velocity(), (Vec2{500, 250}));
  rb->set_velocity({});
  rt.run_frames(6, kFrame);
  EXPECT_NEAR(rb->object()->position().x, 50, 0.1f);
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreGravityAndForces) {
  Rigidbody* rb = body("enemy", {0, 0}, 1, 1);
  rb->set_kinematic(true);
  rb->add_force_for_one_step({1000, 0});
  rt.run_frames(60, kFrame);
  EXPECT_EQ(rb->object()->position(), (Vec2{0, 0}));
  // A velocity set by code still moves a kinematic body: 120 px/s for half a second is 60 px.
  rb->set_velocity({0, 120});
  rt.run_frames(30, kFrame);
  EXPECT_NEAR(rb->object()->position().y, 60, 0.1f);
}

TEST_F(RigidbodyTest, KinematicBodyPlacedByCodeEveryFrameIsWhereItWasPut) {
  // The swaying enemy: put on its curve every frame (Box2D carries it there by velocity),
  // and it ends every step exactly there, moved on only by a velocity of its own.
  Rigidbody* rb = body("enemy", {0, 600});
  rb->set_kinematic(true);
  rb->object()->set_rotation(180);
  for (int frame = 1; frame <= 90; ++frame) {
    const Vec2 at{486 * std::sin(0.05f * static_cast<float>(frame)), 600};
    rb->object()->set_position(at);
    rt.run_frame(kFrame);
    // Compared exactly, not nearly: code that places an object must read back the same numbers,
    // without the rounding of a trip through the physics world.
    ASSERT_EQ(rb->object()->position(), at) << frame;
    ASSERT_EQ(rb->object()->rotation(), 180) << frame;
    // The speed needed to carry the body to its new place must not show up as its own velocity, or
    // it would drift on in later frames.
    ASSERT_EQ(rb->velocity(), (Vec2{0, 0})) << frame;
  }
  // Placement and velocity add up: from y 500, one step at -60 px/s ends at 499.
  rb->set_velocity({0, -60});
  rb->object()->set_position({10, 500});
  rt.run_frame(kFrame);
  EXPECT_NEAR(rb->object()->position().x, 10, 1e-4f);
  EXPECT_NEAR(rb->object()->position().y, 499, 1e-3f);
  EXPECT_NEAR(rb->velocity().y, -60, 1e-4f);
  // A far jump, and a half turn, in one frame.
  rb->object()->set_position({-2000, 0});
  rb->object()->set_rotation(0);
  rt.run_frame(kFrame);
  EXPECT_NEAR(rb->object()->position().x, -2000, 1e-3f);
  EXPECT_NEAR(rb->object()->position().y, -1, 1e-3f);
  EXPECT_NEAR(rb->object()->rotation(), 0, 1e-4f);
}

TEST_F(RigidbodyTest, InactiveBodiesStandStillAndGoOnWhenShownAgain) {
  Rigidbody* rb = body("shot", {0, 0});
  rb->set_velocity({600, 0});
  rt.run_frames(10, kFrame);
  rb->object()->set_active(false);
  rt.run_frames(10, kFrame);
  EXPECT_NEAR(rb->object()->position().x, 100, 0.1f);
  // The velocity outlasts the hidden time: 100 px before, none while hidden, 100 px after.
  rb->object()->set_active(true);
  rt.run_frames(10, kFrame);
  EXPECT_NEAR(rb->object()->position().x, 200, 0.1f);
}

TEST_F(RigidbodyTest, SolidBodiesCollideWithFixedColliders) {
  // The player's ship against an edge of the play field.
  Rigidbody* ship = body("ship", {0, 0});
  ship->freeze_rotation = true;
  ship->object()->add_component<engine::BoxCollider>(Vec2{100, 100});
  Object* border = s.create_object("border");
  border->set_position({400, 0});
  border->add_component<engine::BoxCollider>(Vec2{100, 2000});
  ship->set_velocity({600, 0});
  rt.run_frames(120, kFrame);
  // The border's left edge is at 350 and the ship reaches 50 px ahead of its centre; unblocked, it
  // would be at 1200 by now.
  EXPECT_NEAR(ship->object()->position().x, 300, 2.0f);  // stopped against the edge
  EXPECT_NEAR(ship->object()->rotation(), 0, 1e-3f);
}

TEST_F(RigidbodyTest, ManyStepsInALongFrameButNoEndlessCatchingUp) {
  Rigidbody* rb = body("shot", {0, 0});
  rb->set_velocity({60, 0});
  rt.run_frame(0.5f);
  EXPECT_EQ(s.physics().step_count(), 30);
  EXPECT_NEAR(rb->object()->position().x, 30, 0.1f);
  rt.run_frame(10.0f);  // a stall: only the most the world runs in one frame
  EXPECT_EQ(s.physics().step_count(), 30 + engine::PhysicsWorld::kMaxStepsPerFrame);
  // Exactly one step for each of these frames: the stall's time beyond the limit is dropped, not
  // owed to later frames.
  rt.run_frames(60, kFrame);
  EXPECT_EQ(s.physics().step_count(), 30 + engine::PhysicsWorld::kMaxStepsPerFrame + 60);
}

TEST_F(RigidbodyTest, ClonesGetTheirOwnBodies) {
  Rigidbody* tmpl = body("Fire", {0, 0});
  tmpl->object()->add_component<engine::CircleCollider>(8)->set_trigger(true);
  // The template is hidden so that it takes no part in the simulation; the clones are switched on
  // one by one.
  tmpl->object()->set_active(false);
  Object* a = s.instantiate(*tmpl->object(), {0, 0}, 0);
  Object* b = s.instantiate(*tmpl->object(), {100, 0}, 0);
  a->set_active(true);
  b->set_active(true);
  a->get_component<Rigidbody>()->set_velocity({0, 60});
  rt.run_frames(60, kFrame);
  EXPECT_NEAR(a->position().y, 60, 0.1f);
  EXPECT_NEAR(b->position().y, 0, 0.1f);
  EXPECT_EQ(tmpl->object()->position(), (Vec2{0, 0}));
  s.destroy(a);
  // The destroyed clone goes at the end of the first frame, so the second one steps the world
  // without its body and shows that the other clone is untouched.
  rt.run_frames(2, kFrame);
  EXPECT_NEAR(b->position().y, 0, 0.1f);
}

}  // namespace
