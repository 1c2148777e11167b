#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider.h"
#include "physics_test_util.h"

namespace {

using engine::Object;
using engine::Runtime;
using engine::Scene;
using engine::Vec2;
using physics_test::Hits;
using physics_test::make_part;
using physics_test::make_shot;
using Log = std::vector<std::string>;

constexpr float kFrame = 1.0f / 60.0f;

class TriggerTest : public ::testing::Test {
 protected:
  void SetUp() override { Hits::log().clear(); }
  Runtime rt;
  Scene& s = rt.current_scene();
};

// Tables of cases, each in a runtime of its own (there is one runtime at a time).
class TriggerCaseTest : public ::testing::Test {
 protected:
  void SetUp() override { Hits::log().clear(); }
};

TEST_F(TriggerCaseTest, TriggerContactsReachBothObjectsSolidPairsReportNothing) {
  struct Case {
    bool shot_trigger, part_trigger;
    Log expected;
  };
  const Case cases[] = {
      {true, false, {"shot <- part", "part <- shot"}},  // the trigger's side first
      {false, true, {"part <- shot", "shot <- part"}},
      {true, true, {"part <- shot", "shot <- part"}},  // the older collider first
      {false, false, {}},
  };
  for (const Case& c : cases) {
    Runtime local;
    Scene& sc = local.current_scene();
    Hits::log().clear();
    make_part(sc, "part", {0, 300}, {90, 90}, c.part_trigger);
    make_shot(sc, "shot", {0, 0}, {0, 600}, 8, c.shot_trigger);
    local.run_frames(60, kFrame);
    EXPECT_EQ(Hits::log(), c.expected) << c.shot_trigger << c.part_trigger;
  }
}

TEST_F(TriggerTest, ColliderWithoutItsOwnBodyMovesWithTheNearestAncestorsBody) {
  // A ship root with a body, a part two levels down with only a collider.
  Object* ship = s.create_object("ship");
  auto* rb = ship->add_component<engine::Rigidbody>();
  rb->body_type = engine::BodyType::Kinematic;
  Object* holder = s.create_object("holder", ship);
  make_part(s, "part", {0, 100}, {80, 80}, false, holder);
  make_part(s, "zone", {0, 600}, {200, 20}, true);  // fixed trigger, no body anywhere
  rb->set_velocity({0, 500});
  rt.run_frames(30, kFrame);  // part front reaches y 600 - 10 after about 0.8 s
  EXPECT_TRUE(Hits::log().empty());
  rt.run_frames(30, kFrame);
  EXPECT_EQ(Hits::log(), (Log{"zone <- part", "part <- zone"}));
  EXPECT_EQ(s.find("part")->get_component<engine::BoxCollider>()->attached_rigidbody(), rb);
}

TEST_F(TriggerCaseTest, KinematicBodiesMeetEachOtherAndFixedColliders) {
  // Box2D pairs a kinematic body with neither: the engine finds those pairs itself, by
  // testing them pairwise or, among many fixed colliders far away, through Box2D's tree.
  for (int far_away : {0, 2000}) {
    Runtime local;
    Scene& sc = local.current_scene();
    Hits::log().clear();
    auto kinematic = [&](const char* name, Vec2 at, Vec2 velocity) {
      Object* o = sc.create_object(name);
      o->set_position(at);
      auto* rb = o->add_component<engine::Rigidbody>();
      rb->body_type = engine::BodyType::Kinematic;
      rb->set_velocity(velocity);
      make_part(sc, std::string(name) + "_part", at, {40, 40}, true, o);
      return o;
    };
    kinematic("a", {0, 0}, {0, 3000});
    kinematic("b", {0, 1200}, {0, -3000});  // they cross within one step at 0.2 s
    make_part(sc, "wall", {600, -300}, {20, 200}, false);
    kinematic("c", {0, -300}, {6000, 0});  // through the thin wall in one step
    for (int i = 0; i < far_away; ++i)
      make_part(sc, "far",
                {static_cast<float>(i % 50) * 50, 50000.0f + static_cast<float>(i / 50) * 50},
                {20, 20}, true);
    local.run_frames(30, kFrame);
    std::sort(Hits::log().begin(), Hits::log().end());
    EXPECT_EQ(Hits::log(),
              (Log{"a_part <- b_part", "b_part <- a_part", "c_part <- wall", "wall <- c_part"}))
        << far_away;
  }
}

TEST_F(TriggerCaseTest, TriggersOnAKinematicBodyMeetAFastShotCrossingThemInOneStep) {
  // A kinematic body's triggers are kept out of Box2D's broadphase and the engine looks for
  // what reaches them: a shot crossing a thin part of a moving ship within one step, whether
  // the ship stays kinematic or turns dynamic (its triggers then go back into Box2D), and a
  // solid part of that ship is not among them (Box2D meets it).
  for (bool turns_dynamic : {false, true}) {
    Runtime local;
    Scene& sc = local.current_scene();
    Hits::log().clear();
    Object* ship = sc.create_object("ship");
    ship->set_position({0, 600});
    auto* rb = ship->add_component<engine::Rigidbody>();
    rb->body_type = engine::BodyType::Kinematic;
    rb->gravity_scale = 0;
    rb->set_velocity({120, 0});
    make_part(sc, "thin", {0, 600}, {200, 10}, true, ship);
    make_part(sc, "solid", {0, 900}, {200, 10}, false, ship);
    Object* shot = make_shot(sc, "shot", {0, 450}, {0, 0}, 8);
    local.run_frames(2, kFrame);
    EXPECT_TRUE(Hits::log().empty());
    if (turns_dynamic) rb->body_type = engine::BodyType::Dynamic;
    shot->get_component<engine::Rigidbody>()->set_velocity({0, 12000});  // 200 px a step
    local.run_frame(kFrame);
    EXPECT_EQ(Hits::log(), (Log{"thin <- shot", "shot <- thin"})) << turns_dynamic;
    local.run_frames(2, kFrame);  // through the solid one as well (the trigger hears first)
    EXPECT_EQ(Hits::log(), (Log{"thin <- shot", "shot <- thin", "shot <- solid", "solid <- shot"}))
        << turns_dynamic;
  }
}

TEST_F(TriggerTest, ObjectsMovedByCodeMoveTheirColliders) {
  // An enemy ship placed directly each frame; its parts have no body at all.
  Object* enemy = s.create_object("enemy");
  make_part(s, "part", {0, 0}, {80, 80}, true, enemy);
  make_shot(s, "shot", {300, 0}, {0, 0});  // waiting, not moving
  rt.run_frames(5, kFrame);
  EXPECT_TRUE(Hits::log().empty());
  enemy->set_position({300, 20});
  rt.run_frame(kFrame);
  EXPECT_EQ(Hits::log(), (Log{"part <- shot", "shot <- part"}));
  // A part turned with its ship: a long thin part swung onto the shot.
  Hits::log().clear();
  enemy->set_position({0, 0});
  Object* arm = make_part(s, "arm", {0, 0}, {20, 600}, true, enemy);
  arm->set_local_position({0, 0});
  rt.run_frame(kFrame);
  EXPECT_TRUE(Hits::log().empty());
  enemy->set_rotation(-90);  // the arm now lies along +x through the shot at x 300
  rt.run_frame(kFrame);
  EXPECT_EQ(Hits::log(), (Log{"shot <- arm", "arm <- shot"}));  // both triggers: older first
}

TEST_F(TriggerTest, AKinematicShipPlacedByCodeMeetsWhatItIsPutOnNotWhatItJumpsOver) {
  // Placing is a jump, as for a body put there: what lies between two places is not met.
  Object* ship = s.create_object("ship");
  ship->add_component<engine::Rigidbody>()->set_kinematic(true);
  make_part(s, "part", {0, 0}, {40, 40}, true, ship);
  make_shot(s, "waiting", {100, 0}, {0, 0}, 8, true);
  rt.run_frames(2, kFrame);
  ship->set_position({200, 0});  // over the waiting shot in one frame
  rt.run_frame(kFrame);
  EXPECT_TRUE(Hits::log().empty());
  ship->set_position({110, 10});
  rt.run_frame(kFrame);
  EXPECT_EQ(Hits::log(), (Log{"part <- waiting", "waiting <- part"}));  // older first
  // Moved by its own velocity, it sweeps: through a thin fixed trigger within one step.
  Hits::log().clear();
  make_part(s, "gate", {110, 100}, {200, 4}, true);
  ship->get_component<engine::Rigidbody>()->set_velocity({0, 9000});  // 150 px a step
  rt.run_frame(kFrame);
  EXPECT_EQ(Hits::log(), (Log{"part <- gate", "gate <- part"}));
}

TEST_F(TriggerTest, DisabledCollidersInactiveAndDestroyedObjectsReportNothing) {
  Object* off = make_part(s, "off", {-300, 300}, {90, 90}, true);
  off->get_component<engine::BoxCollider>()->set_enabled(false);
  Object* hidden = make_part(s, "hidden", {0, 300}, {90, 90}, true);
  hidden->set_active(false);
  Object* doomed = make_part(s, "doomed", {300, 300}, {90, 90}, true);
  Object* hidden_shot_parent = s.create_object("hidden_parent");
  make_shot(s, "a", {-300, 0}, {0, 900});
  make_shot(s, "b", {0, 0}, {0, 900});
  make_shot(s, "c", {300, 0}, {0, 900});
  Object* d = make_shot(s, "d", {600, 300}, {0, 0});
  make_part(s, "under_hidden", {600, 300}, {90, 90}, true, hidden_shot_parent);
  hidden_shot_parent->set_active(false);
  d->set_active(true);
  rt.run_frame(kFrame);
  s.destroy(doomed);  // goes at the end of this frame; its contact must not be reported
  rt.run_frames(60, kFrame);
  EXPECT_TRUE(Hits::log().empty()) << Hits::log().front();
}

TEST_F(TriggerTest, OneReportPerEntryAndAgainAfterLeavingOrBeingSwitchedOff) {
  make_part(s, "part", {0, 300}, {300, 300}, true);
  Object* shot = make_shot(s, "shot", {0, 0}, {0, 300});
  rt.run_frames(60, kFrame);  // enters at about 0.5 s, stays inside
  EXPECT_EQ(Hits::log(), (Log{"part <- shot", "shot <- part"}));
  auto* rb = shot->get_component<engine::Rigidbody>();
  rb->set_velocity({0, -600});  // back out and
  rt.run_frames(60, kFrame);
  rb->set_velocity({0, 600});  // in again
  rt.run_frames(60, kFrame);
  EXPECT_EQ(Hits::log().size(), 4u);
  rb->set_velocity({0, 0});
  auto* col = shot->get_component<engine::CircleCollider>();
  col->set_enabled(false);
  rt.run_frames(3, kFrame);
  col->set_enabled(true);  // relaunched where it already overlaps
  rt.run_frames(3, kFrame);
  EXPECT_EQ(Hits::log().size(), 6u);
  shot->set_active(false);
  rt.run_frames(3, kFrame);
  shot->set_active(true);
  rt.run_frames(3, kFrame);
  EXPECT_EQ(Hits::log().size(), 8u);
  EXPECT_EQ(s.physics().overlap_count(), 1u);
}

// A pair lives as long as the broadphase keeps the two boxes together, whatever becomes of the
// fixtures in between: shapes rebuilt in place, a collider gone and a new one made over the
// same spot in the same frame (which may take the old fixture's memory), a jump away and back.
TEST_F(TriggerTest, PairsFollowRebuiltShapesNewCollidersInAGoneOnesPlaceAndJumps) {
  make_part(s, "part", {0, 300}, {300, 300}, true);
  Object* shot = make_shot(s, "shot", {0, 300}, {0, 0});
  rt.run_frames(3, kFrame);
  EXPECT_EQ(Hits::log(), (Log{"part <- shot", "shot <- part"}));
  auto* circle = shot->get_component<engine::CircleCollider>();
  for (int i = 0; i < 5; ++i) {
    circle->set_radius(8.0f + static_cast<float>(i));  // rebuilt, still inside: no new report
    rt.run_frame(kFrame);
  }
  EXPECT_EQ(Hits::log().size(), 2u);
  s.destroy(shot);
  make_shot(s, "again", {0, 300}, {0, 0});
  rt.run_frames(3, kFrame);
  EXPECT_EQ(Hits::log(), (Log{"part <- shot", "shot <- part", "part <- again", "again <- part"}));
  Object* again = s.find("again");
  ASSERT_NE(again, nullptr);
  again->set_position({0, -2000});
  rt.run_frames(2, kFrame);
  again->set_position({0, 300});
  rt.run_frames(2, kFrame);
  EXPECT_EQ(Hits::log().size(), 6u);
  EXPECT_EQ(s.physics().overlap_count(), 1u);
}

// A collider's setters are what tells the step to look at it again: each change of shape
// made between frames reaches its part by the next step, and not before.
TEST_F(TriggerCaseTest, ShapeSettersTakeEffectAtTheNextStep) {
  struct Case {
    const char* name;
    std::function<engine::Collider*(Object&)> make;  // on the probe, short of the part
    std::function<void(engine::Collider&)> reach;    // then grown or moved onto it
  };
  using engine::BoxCollider;
  using engine::CircleCollider;
  using engine::PolygonCollider;
  const Case cases[] = {
      {"box size",
       [](Object& o) {
         return o.add_component<BoxCollider>(Vec2{20, 20});
       },
       [](engine::Collider& c) {
         static_cast<BoxCollider&>(c).set_size({500, 20});
       }},
      {"offset",
       [](Object& o) {
         return o.add_component<BoxCollider>(Vec2{20, 20});
       },
       [](engine::Collider& c) {
         c.set_offset({200, 0});
       }},
      {"circle radius", [](Object& o) { return o.add_component<CircleCollider>(10.0f); },
       [](engine::Collider& c) { static_cast<CircleCollider&>(c).set_radius(190); }},
      {"polygon points",
       [](Object& o) {
         return o.add_component<PolygonCollider>(std::vector<Vec2>{{-10, -10}, {10, -10}, {0, 10}});
       },
       [](engine::Collider& c) {
         static_cast<PolygonCollider&>(c).set_points({{-10, -10}, {300, -10}, {0, 10}});
       }},
  };
  for (const Case& c : cases) {
    Runtime local;
    Scene& sc = local.current_scene();
    Hits::log().clear();
    make_part(sc, "part", {200, 0}, {40, 40}, false);
    Object* probe = sc.create_object("probe");
    probe->add_component<engine::Rigidbody>()->gravity_scale = 0;
    engine::Collider* collider = c.make(*probe);
    collider->set_trigger(true);
    probe->add_component<Hits>();
    local.run_frames(3, kFrame);
    EXPECT_TRUE(Hits::log().empty()) << c.name;
    c.reach(*collider);
    local.run_frame(kFrame);
    EXPECT_EQ(Hits::log(), (Log{"probe <- part", "part <- probe"})) << c.name;
  }
}

// Spends the shot on the first thing it touches, as a hit does.
class Spend : public engine::ComponentOf<Spend> {
 public:
  void on_trigger_enter(engine::Collider& other) override {
    hits.push_back(other.object()->name());
    object()->get_component<engine::Collider>()->set_enabled(false);
  }
  std::vector<std::string> hits;
};

class Second : public engine::ComponentOf<Second> {
 public:
  void on_trigger_enter(engine::Collider&) override { ++calls; }
  int calls = 0;
};

TEST_F(TriggerTest, ReportsGoOneAtATimeAndStopOnceTheColliderIsOff) {
  // Two parts side by side; a wide shot reaches both in the same step.
  make_part(s, "left", {-40, 300}, {80, 80}, false);
  make_part(s, "right", {40, 300}, {80, 80}, false);
  Object* shot = make_shot(s, "shot", {0, 0}, {0, 1200}, 60, true);
  shot->add_component<Second>();
  auto* spend = shot->add_component<Spend>();
  auto* second = shot->add_component<Second>();
  rt.run_frames(30, kFrame);
  EXPECT_EQ(spend->hits, (std::vector<std::string>{"left"}));
  // Components before Spend heard it; the one after did not, nor did the right part.
  EXPECT_EQ(shot->get_component<Second>()->calls, 1);
  EXPECT_EQ(second->calls, 0);
  EXPECT_EQ(Hits::log(), (Log{"shot <- left"}));
}

// The reports `name` heard, in order.
Log heard_by(const std::string& name) {
  Log out;
  for (const std::string& line : Hits::log())
    if (line.rfind(name + " <- ", 0) == 0) out.push_back(line.substr(name.size() + 4));
  return out;
}

// Cuts whatever trigger it meets off, as an anti-laser shot cuts a beam.
class Cut : public engine::ComponentOf<Cut> {
 public:
  void on_trigger_enter(engine::Collider& other) override {
    if (other.is_trigger()) other.set_enabled(false);
  }
};

TEST_F(TriggerCaseTest, OfWhatItMeetsInOneStepATriggerHearsTheNearestFirst) {
  // Three parts in a line, made farthest first, so that the order they were made in is the
  // wrong one; every case meets all three in one step. A spending shot stops at the first.
  struct Case {
    const char* what;
    bool spends;
    Log heard;
  };
  const Case cases[] = {
      {"beam", false, {"near", "middle", "far"}},
      {"beam", true, {"near"}},
      {"fast shot", false, {"near", "middle", "far"}},
      {"fast shot", true, {"near"}},
  };
  for (const Case& c : cases) {
    Runtime local;
    Scene& sc = local.current_scene();
    Hits::log().clear();
    const bool beam = std::string(c.what) == "beam";
    // A beam from its gun at y 0 up to 1000, switched on at once, over parts at y 50, 350 and
    // 650; a shot flying up from y -100 to 100 within one step, through parts at 0, 30 and 60
    // (where the step ends, the far one is the nearest).
    const float first = beam ? 50 : 0, apart = beam ? 300 : 30;
    float at = 2;
    for (const char* name : {"far", "middle", "near"})
      make_part(sc, name, {0, first + at-- * apart}, {80, 10}, false);
    Object* shooter = nullptr;
    engine::Collider* reach = nullptr;
    if (beam) {
      shooter = sc.create_object("beam");
      shooter->set_position({0, 500});
      shooter->add_component<engine::Rigidbody>()->body_type = engine::BodyType::Kinematic;
      auto* box = shooter->add_component<engine::BoxCollider>(Vec2{10, 1000});
      box->set_trigger(true);
      box->reach_from = Vec2{0, -500};
      box->set_enabled(false);
      shooter->add_component<Hits>();
      reach = box;
    } else {
      shooter = make_shot(sc, "fast shot", {0, -100}, {0, 0}, 8);
      reach = shooter->get_component<engine::CircleCollider>();
    }
    if (c.spends) shooter->add_component<Spend>();
    local.run_frames(2, kFrame);
    EXPECT_TRUE(Hits::log().empty()) << c.what;
    if (beam) {
      reach->set_enabled(true);
    } else {
      shooter->get_component<engine::Rigidbody>()->set_velocity({0, 12000});
    }
    local.run_frame(kFrame);
    EXPECT_EQ(heard_by(c.what), c.heard) << c.what << (c.spends ? ", spent" : "");
  }
}

TEST_F(TriggerCaseTest, ATriggerThatOnlyStandsInTheWayLeavesTheOrderToWhatMeetsIt) {
  // Two shots cross a part within one step: the younger one nearer the part's centre. A part
  // that orders its contacts hears that one first; one that only stands in the way hears them
  // in the order the colliders were made, as a solid part would.
  for (bool nearest_first : {true, false}) {
    Runtime local;
    Scene& sc = local.current_scene();
    Hits::log().clear();
    Object* part = make_part(sc, "part", {0, 100}, {300, 10}, true);
    part->get_component<engine::BoxCollider>()->reports_nearest_first = nearest_first;
    Object* far = make_shot(sc, "far", {120, 0}, {0, 0}, 8);
    Object* near = make_shot(sc, "near", {10, 0}, {0, 0}, 8);
    local.run_frame(kFrame);
    for (Object* shot : {far, near})
      shot->get_component<engine::Rigidbody>()->set_velocity({0, 12000});
    local.run_frame(kFrame);
    EXPECT_EQ(heard_by("part"), nearest_first ? (Log{"near", "far"}) : (Log{"far", "near"}));
  }
}

TEST_F(TriggerTest, AContactInFrontOfAnotherIsReportedFirstToBothSides) {
  // A beam switched on over a part, with a cutter in front of the part: the beam's contact
  // with the cutter comes first, the cutter cuts it, and the part is never reached, although
  // the beam and the part are older than the cutter.
  Object* beam = s.create_object("beam");
  beam->set_position({0, 500});
  beam->add_component<engine::Rigidbody>()->body_type = engine::BodyType::Kinematic;
  auto* box = beam->add_component<engine::BoxCollider>(Vec2{10, 1000});
  box->set_trigger(true);
  box->reach_from = Vec2{0, -500};
  box->set_enabled(false);
  beam->add_component<Hits>();
  make_part(s, "part", {0, 600}, {80, 80}, false);
  make_shot(s, "cutter", {0, 300}, {0, 0}, 20)->add_component<Cut>();
  rt.run_frame(kFrame);
  box->set_enabled(true);
  rt.run_frame(kFrame);
  EXPECT_EQ(Hits::log(), (Log{"beam <- cutter", "cutter <- beam"}));
  // With the cutter gone and a younger part at the gun, the beam is switched on again: from
  // the gun first, then, with its reach unset, from its centre (the old part is 60 px from
  // it, the one at the gun 460 px).
  s.destroy(s.find("cutter"));
  make_part(s, "at the gun", {0, 20}, {80, 40}, false);
  for (bool from_gun : {true, false}) {
    Hits::log().clear();
    if (!from_gun) box->reach_from.reset();
    box->set_enabled(false);
    rt.run_frame(kFrame);
    box->set_enabled(true);
    rt.run_frame(kFrame);
    EXPECT_EQ(heard_by("beam"),
              from_gun ? (Log{"at the gun", "part"}) : (Log{"part", "at the gun"}));
  }
}

TEST_F(TriggerCaseTest, FastShotsNeverPassThroughAPart) {
  struct Case {
    float speed;     // px/s
    Vec2 part_size;  // thickness along the flight is size.y
    float radius;    // of the shot
  };
  const Case cases[] = {
      {300, {80, 80}, 8},    {1000, {80, 80}, 8}, {3000, {90, 90}, 8},
      {3000, {100, 100}, 4}, {6000, {80, 80}, 4}, {12000, {80, 80}, 2},
      {3000, {80, 4}, 2},    {8000, {100, 2}, 1}, {11000, {100, 20}, 1},
  };
  for (const Case& c : cases) {
    Runtime local;
    Scene& sc = local.current_scene();
    Hits::log().clear();
    make_part(sc, "part", {0, 1000}, c.part_size, false);
    // An odd start, so that no step lands the shot neatly on the part.
    Object* shot = make_shot(sc, "shot", {0, -913}, {0, c.speed}, c.radius, true);
    int frames = static_cast<int>(3000 / c.speed * 60) + 10;
    local.run_frames(frames, kFrame);
    EXPECT_EQ(Hits::log(), (Log{"shot <- part", "part <- shot"}))
        << c.speed << " px/s, part " << c.part_size.y << " px";
    EXPECT_GT(shot->position().y, 1000 + c.part_size.y) << "the shot flies on through";
  }
}

TEST_F(TriggerCaseTest, FastShotAtAnAngleAcrossAPartsCorner) {
  // Crossing only a corner of the part (a 21 px chord) at 83 px per step, from several starts
  // along the same line.
  for (int phase = 0; phase < 8; ++phase) {
    Runtime local;
    Scene& sc = local.current_scene();
    Hits::log().clear();
    make_part(sc, "part", {0, 0}, {80, 80}, false);
    float along = static_cast<float>(phase) * 10.0f;
    make_shot(sc, "shot", Vec2{-200, -135} + Vec2{along, along}, Vec2{1, 1}.normalized() * 5000, 2);
    local.run_frames(20, kFrame);
    EXPECT_EQ(Hits::log(), (Log{"shot <- part", "part <- shot"})) << phase;
  }
}

TEST_F(TriggerTest, PolygonAndCircleShapes) {
  // A right triangle: the shot at the empty corner of its bounding box passes, the other hits.
  Object* tri = s.create_object("tri");
  tri->set_position({0, 300});
  auto* poly = tri->add_component<engine::PolygonCollider>(
      std::vector<Vec2>{{-50, -50}, {50, -50}, {-50, 50}});
  poly->set_trigger(true);
  tri->add_component<Hits>();
  // An L shape is not convex and is split into pieces.
  Object* ell = s.create_object("ell");
  ell->set_position({400, 300});
  auto* l = ell->add_component<engine::PolygonCollider>(
      std::vector<Vec2>{{0, 0}, {100, 0}, {100, 20}, {20, 20}, {20, 100}, {0, 100}});
  l->set_trigger(true);
  ell->add_component<Hits>();
  // Along the hypotenuse's outer side, through the empty corner of the bounding box.
  make_shot(s, "miss", {-65, 435}, Vec2{1, -1}.normalized() * 900, 4);
  make_shot(s, "hit", {-115, 385}, Vec2{1, -1}.normalized() * 900, 4);
  make_shot(s, "inner", {460, 0}, {0, 900}, 4);  // up through the L's foot
  // Ends in the L's hollow: inside its convex hull but outside the shape.
  make_shot(s, "hollow", {550, 360}, {-110, 0}, 4);
  rt.run_frames(60, kFrame);
  std::sort(Hits::log().begin(), Hits::log().end());
  EXPECT_EQ(Hits::log(), (Log{"ell <- inner", "hit <- tri", "inner <- ell", "tri <- hit"}));
}

TEST_F(TriggerCaseTest, StarsOfManyCornersAreSplitWhole) {
  // A star is not convex: its pieces must cover every tip and none of the hollows between
  // them, for stars of 8 corners and of more, fixed or on a moving ship (whose triggers are
  // kept out of Box2D), and again once the star is switched off and on.
  for (int tips : {4, 5, 8}) {
    for (bool on_body : {false, true}) {
      SCOPED_TRACE(testing::Message() << tips << " tips, on a body " << on_body);
      Runtime local;
      Scene& sc = local.current_scene();
      Hits::log().clear();
      Object* star = sc.create_object("star");
      star->set_position({0, 300});
      if (on_body)
        star->add_component<engine::Rigidbody>()->body_type = engine::BodyType::Kinematic;
      std::vector<Vec2> corners;
      const float step = 180.0f / static_cast<float>(tips);
      for (int i = 0; i < 2 * tips; ++i)
        corners.push_back(Vec2{i % 2 ? 50.0f : 100.0f, 0}.rotated(step * static_cast<float>(i)));
      auto* shape = star->add_component<engine::PolygonCollider>(corners);
      shape->set_trigger(true);
      star->add_component<Hits>();
      // Still shots, 75 px out: in every tip, and in every hollow (whose corner is 50 px out).
      Log expected;
      for (int i = 0; i < 2 * tips; ++i) {
        const std::string name = (i % 2 ? "hollow" : "tip") + std::to_string(i);
        make_shot(sc, name, Vec2{0, 300} + Vec2{75, 0}.rotated(step * static_cast<float>(i)), {},
                  1);
        if (i % 2 == 0) expected.insert(expected.end(), {"star <- " + name, name + " <- star"});
      }
      std::sort(expected.begin(), expected.end());
      local.run_frames(2, kFrame);
      std::sort(Hits::log().begin(), Hits::log().end());
      EXPECT_EQ(Hits::log(), expected);
      Hits::log().clear();
      shape->set_enabled(false);
      local.run_frames(1, kFrame);
      shape->set_enabled(true);
      local.run_frames(2, kFrame);
      std::sort(Hits::log().begin(), Hits::log().end());
      EXPECT_EQ(Hits::log(), expected) << "switched on again";
    }
  }
}

TEST_F(TriggerTest, BodyAddedAtRunTimeCarriesTheCollidersBelowIt) {
  // A prize: the trigger is on a child; the body is added to the root when it is released.
  Object* prize = s.create_object("prise");
  prize->set_position({0, 500});
  make_part(s, "prise_part", {0, 500}, {60, 60}, true, prize);
  make_part(s, "collector", {0, 0}, {200, 40}, false);
  rt.run_frames(10, kFrame);
  EXPECT_TRUE(Hits::log().empty());
  auto* rb = prize->add_component<engine::Rigidbody>();
  rb->gravity_scale = 1920 / 50;
  rt.run_seconds(2.5f, kFrame);
  EXPECT_EQ(Hits::log(), (Log{"prise_part <- collector", "collector <- prise_part"}));
  EXPECT_LT(prize->position().y, 0);
}

TEST_F(TriggerCaseTest, ShapesScaleWithTheirObjectAndItsParents) {
  // A 100 px box; a shot whose edge passes 41 px beside its centre.
  struct Case {
    Vec2 parent_scale, own_scale;
    bool hit;
  };
  const Case cases[] = {
      {{1, 1}, {1, 1}, true},        {{1, 1}, {0.5f, 0.5f}, false},  // 50 px wide
      {{0.5f, 0.5f}, {1, 1}, false}, {{2, 2}, {0.5f, 0.5f}, true},
      {{1, 0.1f}, {1, 1}, true},  // squashed along the flight only
  };
  for (const Case& c : cases) {
    Runtime local;
    Scene& sc = local.current_scene();
    Hits::log().clear();
    Object* ship = sc.create_object("ship");
    ship->set_position({0, 300});
    ship->set_local_scale(c.parent_scale);
    Object* part = make_part(sc, "part", {0, 300}, {100, 100}, true, ship);
    part->set_local_scale(c.own_scale);
    make_shot(sc, "shot", {40 + 4 + 1, 0}, {0, 900}, 4);
    local.run_frames(60, kFrame);
    EXPECT_EQ(Hits::log().size(), c.hit ? 2u : 0u) << c.parent_scale.x << " " << c.own_scale.x;
  }
}

TEST_F(TriggerTest, CollidersChangeBodiesWhenReparentedOrTheirBodyGoes) {
  // A part moved from one ship to another, then left behind when its ship's body goes.
  Object* a = s.create_object("a");
  auto* rba = a->add_component<engine::Rigidbody>();
  rba->gravity_scale = 0;
  Object* b = s.create_object("b");
  b->set_position({0, 1000});
  auto* rbb = b->add_component<engine::Rigidbody>();
  rbb->gravity_scale = 0;
  Object* part = make_part(s, "part", {0, 0}, {80, 80}, true, a);
  auto* col = part->get_component<engine::BoxCollider>();
  rt.run_frame(kFrame);
  EXPECT_EQ(col->attached_rigidbody(), rba);
  part->set_parent(b);  // keeps its world place, now carried by b
  rbb->set_velocity({0, -600});
  make_part(s, "zone", {0, -250}, {400, 20}, true);
  rt.run_frames(30, kFrame);
  EXPECT_EQ(col->attached_rigidbody(), rbb);
  EXPECT_EQ(Hits::log(), (Log{"part <- zone", "zone <- part"}));
  EXPECT_NEAR(part->position().y, -300, 1.0f);
  Hits::log().clear();
  s.destroy(a);  // the part is no longer on it
  part->set_parent(nullptr);
  s.destroy(b);
  rt.run_frame(kFrame);
  // Now fixed where it was: a shot still finds it.
  EXPECT_EQ(col->attached_rigidbody(), nullptr);
  EXPECT_FALSE(col->destroyed());
  make_shot(s, "shot", {0, -600}, {0, 600});
  rt.run_frames(30, kFrame);
  EXPECT_EQ(Hits::log(), (Log{"part <- shot", "shot <- part"}));
}

}  // namespace

TEST_F(TriggerCaseTest, ShotsWithLooseTriggersMeetWhatTheyWouldMeetInBoxTwoDsTree) {
  // The same scene with its shots' triggers in Box2D's tree and kept loose (and so the shots
  // moved by the step itself, not by Box2D): every report, in the same order, and the same
  // flight, to the last bit. It has shots crossing a sliding kinematic ship's thin
  // part and solid part in one step, a fixed zone, a dynamic ship's solid hull and shield, a
  // shot through three parts in one step (nearest first), two shots crossing each other, one
  // pushed for a step, and one whose filter passes the zone by.
  struct Run {
    Log log;
    std::vector<Vec2> at, velocity;
  };
  auto run = [](bool loose) {
    Runtime local;
    Scene& sc = local.current_scene();
    Hits::log().clear();
    Object* ship = sc.create_object("ship");
    ship->set_position({0, 600});
    auto* ship_body = ship->add_component<engine::Rigidbody>();
    ship_body->body_type = engine::BodyType::Kinematic;
    ship_body->set_velocity({120, 0});
    make_part(sc, "thin", {0, 600}, {200, 10}, true, ship);
    make_part(sc, "solid", {0, 700}, {200, 10}, false, ship);
    make_part(sc, "zone", {-300, 400}, {100, 100}, true);
    Object* player = sc.create_object("player");
    player->set_position({300, 0});
    auto* player_body = player->add_component<engine::Rigidbody>();
    player_body->gravity_scale = 0;
    make_part(sc, "hull", {300, 0}, {80, 80}, false, player);
    Object* shield = sc.create_object("shield", player);
    shield->set_position({300, 0});
    shield->add_component<engine::CircleCollider>(100.0f)->set_trigger(true);
    shield->add_component<Hits>();
    // Made farthest first, so that the order they were made in is the wrong one.
    float at = 60;
    for (const char* name : {"far", "middle", "near"}) {
      make_part(sc, name, {-200, at}, {80, 10}, false);
      at -= 30;
    }
    std::vector<Object*> shots = {
        make_shot(sc, "up", {0, 450}, {0, 12000}),
        make_shot(sc, "into zone", {-300, 100}, {0, 900}),
        make_shot(sc, "filtered", {-290, 100}, {0, 900}),
        make_shot(sc, "down", {300, 400}, {0, -3000}),
        make_shot(sc, "fast", {-200, -100}, {0, 12000}),
        make_shot(sc, "left", {200, 200}, {-1500, 0}),
        make_shot(sc, "right", {-200, 200}, {1500, 0}),
        make_shot(sc, "pushed", {-320, -300}, {0, 0}, 6),
        make_shot(sc, "falling", {450, 900}, {-200, 0}),
        make_shot(sc, "too fast", {-450, -900}, {0, 15000}),
    };
    // Gravity, drag and a spin; and a flight above Box2D's 2 m a step, which it slows to that.
    auto* falling = shots[8]->get_component<engine::Rigidbody>();
    falling->gravity_scale = 1;
    falling->linear_damping = 0.5f;
    falling->set_angular_velocity(200);
    engine::Collider* filtered = shots[2]->get_component<engine::CircleCollider>();
    filtered->set_category(0x0002);
    filtered->set_mask(0);
    for (Object* shot : shots)
      shot->get_component<engine::Rigidbody>()->loose_triggers = loose;
    auto* pushed = shots[7]->get_component<engine::Rigidbody>();
    pushed->mass = 0.8f;
    pushed->freeze_rotation = true;
    pushed->add_force_for_one_step({0, 50000});  // 1042 px/s, into the zone after 0.62 s
    local.run_frames(50, kFrame);
    Run r{Hits::log(), {}, {}};
    for (Object* shot : shots) {
      r.at.push_back(shot->position());
      r.velocity.push_back(shot->get_component<engine::Rigidbody>()->velocity());
    }
    return r;
  };
  const Run in_tree = run(false);
  const Run loose = run(true);
  EXPECT_EQ(loose.log, in_tree.log);
  EXPECT_EQ(loose.at, in_tree.at);
  EXPECT_EQ(loose.velocity, in_tree.velocity);
  EXPECT_LT(loose.velocity[9].y, 12001.0f);
  EXPECT_NE(loose.velocity[8].y, 0.0f);
  // What the scene is there to show, in the tree as loose.
  for (const char* report : {"thin <- up", "solid <- up", "zone <- into zone", "shield <- down",
                             "hull <- down", "left <- right", "pushed <- zone"}) {
    EXPECT_NE(std::find(loose.log.begin(), loose.log.end(), report), loose.log.end()) << report;
  }
  EXPECT_EQ(std::find(loose.log.begin(), loose.log.end(), "zone <- filtered"), loose.log.end());
  Log fast;
  for (const std::string& line : loose.log)
    if (line.rfind("fast <- ", 0) == 0) fast.push_back(line.substr(8));
  EXPECT_EQ(fast, (Log{"near", "middle", "far"}));
}

TEST_F(TriggerCaseTest, ShotsOfTwoSidesAmongManyFarAwayMeetWhatTheyWouldMeetInBoxTwoDsTree) {
  // Two ships whose parts, and their shots, are kept loose or in Box2D's tree: each side's
  // shots meet the other side's parts and a fixed rock, passing their own side's parts by;
  // most shots fly far from everything they could meet, some pass between the parts of the
  // ship they could meet, and a rock stands where only the shots of one side come. Every
  // report and the same flights, loose as in the tree.
  constexpr uint16_t kRed = 1, kBlue = 2, kRedShot = 4, kBlueShot = 8, kRock = 16;
  struct Run {
    Log log;
    std::vector<Vec2> at;
  };
  auto run = [&](bool loose) {
    Runtime local;
    Scene& sc = local.current_scene();
    Hits::log().clear();
    auto filter = [](Object* o, uint16_t category, uint16_t mask) {
      o->get_component<engine::Collider>()->set_category(category);
      o->get_component<engine::Collider>()->set_mask(mask);
    };
    // Three parts in a row and a solid hull behind the first, away from the other ship.
    auto ship = [&](const char* name, float y, float behind, uint16_t category, uint16_t mask) {
      Object* s = sc.create_object(name);
      s->set_position({0, y});
      auto* body = s->add_component<engine::Rigidbody>();
      body->gravity_scale = 0;
      body->loose_triggers = loose;
      body->set_velocity({40, 0});
      for (int i = 0; i < 3; ++i) {
        Object* part = make_part(sc, std::string(name) + " part " + std::to_string(i),
                                 {-200.0f + 200.0f * static_cast<float>(i), y}, {80, 40}, true, s);
        filter(part, category, mask);
      }
      filter(make_part(sc, std::string(name) + " hull", {-200, y + behind}, {80, 20}, false, s),
             category, mask);
    };
    ship("red", 600, 60, kRed, kBlueShot | kRock);
    ship("blue", -600, -60, kBlue, kRedShot | kRock);
    filter(make_part(sc, "rock", {-500, 0}, {120, 120}, true), kRock,
           kRed | kBlue | kRedShot | kBlueShot);
    std::vector<Object*> shots;
    auto shot = [&](const std::string& name, Vec2 at, Vec2 velocity, uint16_t category,
                    uint16_t mask) {
      Object* o = make_shot(sc, name, at, velocity);
      o->get_component<engine::Rigidbody>()->loose_triggers = loose;
      filter(o, category, mask);
      shots.push_back(o);
    };
    const uint16_t red_hits = kBlue | kRock, blue_hits = kRed | kRock;
    shot("red down", {0, 500}, {0, -2500}, kRedShot, red_hits);
    shot("red at hull", {-200, 500}, {0, -2500}, kRedShot, red_hits);
    shot("red between", {100, 500}, {0, -2500}, kRedShot, red_hits);
    shot("red at own", {-200, 400}, {0, 2500}, kRedShot, red_hits);
    shot("red at rock", {-500, 450}, {0, -1500}, kRedShot, red_hits);
    shot("blue up", {200, -500}, {0, 2500}, kBlueShot, blue_hits);
    shot("blue past rock", {-350, -300}, {0, 1500}, kBlueShot, blue_hits);
    for (int i = 0; i < 12; ++i) {
      const float side = i % 2 == 0 ? 1.0f : -1.0f;
      const float y = -900.0f + 150.0f * static_cast<float>(i);
      shot("far " + std::to_string(i), {side * 2000, y}, {side * 800, 0},
           i < 6 ? kRedShot : kBlueShot, i < 6 ? red_hits : blue_hits);
    }
    local.run_frames(50, kFrame);
    Run r{Hits::log(), {}};
    for (Object* o : shots)
      r.at.push_back(o->position());
    return r;
  };
  const Run in_tree = run(false);
  const Run loose = run(true);
  EXPECT_EQ(loose.log, in_tree.log);
  EXPECT_EQ(loose.at, in_tree.at);
  auto reported = [&](const std::string& line) {
    return std::find(loose.log.begin(), loose.log.end(), line) != loose.log.end();
  };
  for (const char* line :
       {"blue part 1 <- red down", "blue part 0 <- red at hull", "blue hull <- red at hull",
        "red part 2 <- blue up", "rock <- red at rock"})
    EXPECT_TRUE(reported(line)) << line;
  for (const std::string& line : loose.log) {
    EXPECT_EQ(line.find("red between"), std::string::npos) << line;
    EXPECT_EQ(line.find("red at own"), std::string::npos) << line;
    EXPECT_EQ(line.find("blue past rock"), std::string::npos) << line;
    EXPECT_EQ(line.find("far "), std::string::npos) << line;
  }
}

TEST_F(TriggerCaseTest, LooseShotsFollowChangesMadeInFlightAsBoxTwoDsShotsDo) {
  // Shots moved by the step itself keep what their bodies and the world give their motion, and
  // the colliders' sync keeps what it made of each collider, until something changes: a change
  // of gravity, of a shot's gravity scale, damping, mass or frozen turn, a shot hidden and shown
  // again and a collider switched off and on, all in flight, take the shots where Box2D takes
  // the same shots in its tree, to the last bit, with the same reports. (Box2D works a body's
  // mass out again from its fixtures when its turn is frozen: the body's own mass is given
  // back, else a shot with none would fall no more.)
  struct Run {
    Log log;
    std::vector<Vec2> at, velocity;
    std::vector<float> angle;
  };
  auto run = [](bool loose) {
    Runtime local;
    Scene& sc = local.current_scene();
    Hits::log().clear();
    make_part(sc, "wall", {0, 150}, {1200, 20}, true);
    std::vector<Object*> shots;
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < 7; ++i) {
      shots.push_back(
          make_shot(sc, "shot " + std::to_string(i), {-480 + 160.0f * i, 0}, {20.0f * i, 400}));
      auto* rb = shots.back()->get_component<engine::Rigidbody>();
      rb->loose_triggers = loose;
      rb->gravity_scale = 0.2f;
      rb->set_angular_velocity(90);
      bodies.push_back(rb);
    }
    local.run_frames(10, kFrame);
    sc.physics().set_gravity({0, -400});
    bodies[0]->gravity_scale = 4;
    bodies[1]->linear_damping = 1.5f;
    bodies[1]->angular_damping = 2;
    bodies[2]->mass = 3;
    bodies[2]->add_force_for_one_step({0, 30000});
    bodies[3]->freeze_rotation = true;
    shots[4]->set_active(false);
    shots[5]->get_component<engine::CircleCollider>()->set_enabled(false);
    local.run_frames(20, kFrame);  // the switched-off shot crosses the wall meanwhile
    shots[4]->set_active(true);
    shots[5]->get_component<engine::CircleCollider>()->set_enabled(true);
    local.run_frames(30, kFrame);
    Run r{Hits::log(), {}, {}, {}};
    for (Object* shot : shots) {
      r.at.push_back(shot->position());
      r.velocity.push_back(shot->get_component<engine::Rigidbody>()->velocity());
      r.angle.push_back(shot->rotation());
    }
    return r;
  };
  const Run in_tree = run(false);
  const Run loose = run(true);
  EXPECT_EQ(loose.log, in_tree.log);
  EXPECT_EQ(loose.at, in_tree.at);
  EXPECT_EQ(loose.velocity, in_tree.velocity);
  EXPECT_EQ(loose.angle, in_tree.angle);
  // The changes took: the heavier pull brought its shot down short of the wall, and the shot
  // whose collider was off crossed it unheard; the others crossed it.
  for (const char* unheard : {"wall <- shot 0", "wall <- shot 5"})
    EXPECT_EQ(std::count(loose.log.begin(), loose.log.end(), unheard), 0) << unheard;
  for (const char* report :
       {"wall <- shot 1", "wall <- shot 2", "wall <- shot 4", "wall <- shot 6"})
    EXPECT_NE(std::find(loose.log.begin(), loose.log.end(), report), loose.log.end()) << report;
}
