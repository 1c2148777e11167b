#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace {

using engine::ComponentOf;
using engine::Object;
using engine::Ref;
using engine::RefVisitor;
using engine::Runtime;
using engine::Scene;

class Health : public ComponentOf<Health> {
 public:
  int points = 10;
};

// Holds references of every kind a template holds: to its own subtree and to the scene.
class Gun : public ComponentOf<Gun> {
 public:
  Ref<Object> muzzle;       // inside the template
  Ref<Health> own_health;   // a component inside the template
  Ref<Object> fires_group;  // outside: stays
  std::vector<Ref<Object>> barrels;
  int awakened = 0;
  bool muzzle_seen_in_awake_is_own = false;
  void awake() override {
    ++awakened;
    muzzle_seen_in_awake_is_own = muzzle && muzzle->is_descendant_of(object());
  }
  void visit_refs(RefVisitor& v) override {
    v(muzzle);
    v(own_health);
    v(fires_group);
    v(barrels);
  }
};

// Its author listed none of its references anywhere: no visit_refs at all.
class HealthBarOwner : public ComponentOf<HealthBarOwner> {
 public:
  Ref<engine::Object> fill;  // the part's own "HealthBar"
  struct Bars {
    Ref<Health> health;
    Ref<Object> outside;
  } bars;
  std::map<std::string, Ref<Object>> by_name;
  std::vector<Ref<Health>> healths;
};

class CloneTest : public ::testing::Test {
 protected:
  Runtime rt;
  Scene& s = rt.current_scene();
};

TEST_F(CloneTest, ReferencesReadAsAbsentOnceTheObjectIsGone) {
  Object* o = s.create_object("part");
  Health* h = o->add_component<Health>();
  Ref<Object> ro(o);
  Ref<Health> rh(h);
  Ref<Object> copy = ro;
  EXPECT_EQ(ro.get(), o);
  EXPECT_EQ(rh->points, 10);
  s.destroy(o);
  EXPECT_TRUE(ro);  // still there until the end of the frame
  rt.run_frame(0.1f);
  EXPECT_FALSE(ro);
  EXPECT_FALSE(copy);
  EXPECT_FALSE(rh);
  EXPECT_EQ(rh.get(), nullptr);
  EXPECT_FALSE(Ref<Object>());
  EXPECT_FALSE(Ref<Object>(nullptr));
}

TEST_F(CloneTest, CloneCopiesTheSubtreeAndRemapsReferencesInsideIt) {
  Object* fires = s.create_object("Fires_group");
  Object* tmpl = s.create_object("A2");
  tmpl->set_tag("enemy");
  tmpl->set_local_scale({0.5f, 0.5f});
  Object* muzzle = s.create_object("Fire", tmpl);
  muzzle->set_local_position({0, 40});
  Object* bar = s.create_object("HealthBar_Red", tmpl);
  bar->set_active(false);
  Health* health = tmpl->add_component<Health>();
  health->points = 3;
  Gun* gun = tmpl->add_component<Gun>();
  gun->muzzle = muzzle;
  gun->own_health = health;
  gun->fires_group = fires;
  gun->barrels = {muzzle, fires};

  Object* c = s.instantiate(*tmpl, {100, 200}, -90, fires);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->name(), "A2");
  EXPECT_EQ(c->tag(), "enemy");
  EXPECT_EQ(c->parent(), fires);
  EXPECT_NEAR(c->position().x, 100, 1e-3f);
  EXPECT_NEAR(c->position().y, 200, 1e-3f);
  EXPECT_NEAR(c->rotation(), -90, 1e-4f);
  EXPECT_EQ(c->local_scale(), tmpl->local_scale());
  ASSERT_EQ(c->child_count(), 2);
  EXPECT_FALSE(c->find_child("HealthBar_Red")->active_self());
  Gun* cg = c->get_component<Gun>();
  ASSERT_NE(cg, nullptr);
  EXPECT_NE(cg, gun);
  EXPECT_EQ(cg->muzzle.get(), c->find_child("Fire"));
  EXPECT_EQ(cg->own_health.get(), c->get_component<Health>());
  EXPECT_EQ(cg->own_health->points, 3);
  EXPECT_EQ(cg->fires_group.get(), fires);
  EXPECT_EQ(cg->barrels[0].get(), c->find_child("Fire"));
  EXPECT_EQ(cg->barrels[1].get(), fires);
  EXPECT_EQ(cg->awakened, 2);  // the copy counts its own set-up on top of the template's
  EXPECT_TRUE(cg->muzzle_seen_in_awake_is_own);
  // The template is untouched.
  EXPECT_EQ(gun->muzzle.get(), muzzle);
  EXPECT_EQ(tmpl->parent(), nullptr);
}

TEST_F(CloneTest, CloneOfAnInactiveTemplateStaysInactiveAndCanBeCloneOfItsOwnParent) {
  Object* group = s.create_object("All_parts_group");
  Object* tmpl = s.create_object("B1", group);
  group->set_active(false);
  Object* c = s.instantiate(*tmpl, {0, 0}, 0);
  EXPECT_TRUE(c->active_in_hierarchy());  // its template was hidden only through its group
  tmpl->set_active(false);
  EXPECT_FALSE(s.instantiate(*tmpl, {0, 0}, 0)->active_self());
  // Cloning an object under itself copies it once, not forever.
  Object* self_clone = s.instantiate(*group, group);
  EXPECT_EQ(self_clone->parent(), group);
  EXPECT_EQ(self_clone->child_count(), 1);
}

TEST_F(CloneTest, ReferencesDieWithTheirScene) {
  rt.register_scene("Play", [](Scene& sc) { sc.create_object("ship"); });
  rt.register_scene("Levels", [](Scene&) {});
  rt.load_scene("Play");
  Ref<Object> ship(rt.current_scene().find("ship"));
  EXPECT_TRUE(ship);
  rt.load_scene("Levels");
  EXPECT_FALSE(ship);
}

TEST_F(CloneTest, EveryReferenceOfACloneIsRemappedEvenWhenNoVisitListsIt) {
  Object* outside = s.create_object("Efects");
  Object* part = s.create_object("A2");
  // The owner comes first, so its copy is made before the copies it points at.
  auto* owner = part->add_component<HealthBarOwner>();
  Object* back = s.create_object("HealthBar_Red", part);
  Object* fill = s.create_object("HealthBar", back);
  Health* health = fill->add_component<Health>();
  owner->fill = fill;
  owner->bars = {health, outside};
  owner->by_name["bar"] = back;
  owner->by_name["fx"] = outside;
  owner->healths = {health, nullptr};

  Object* c = s.instantiate(*part, {0, 0}, 0);
  auto* copy = c->get_component<HealthBarOwner>();
  Object* own_fill = c->find_child("HealthBar_Red")->find_child("HealthBar");
  EXPECT_EQ(copy->fill.get(), own_fill);
  EXPECT_EQ(copy->bars.health.get(), own_fill->get_component<Health>());
  EXPECT_EQ(copy->bars.outside.get(), outside);
  EXPECT_EQ(copy->by_name["bar"].get(), c->find_child("HealthBar_Red"));
  EXPECT_EQ(copy->by_name["fx"].get(), outside);
  EXPECT_EQ(copy->healths[0].get(), own_fill->get_component<Health>());
  EXPECT_FALSE(copy->healths[1]);
  // The template keeps its own, and references copied after the clone are plain copies.
  EXPECT_EQ(owner->fill.get(), fill);
  Ref<Object> later = owner->fill;
  EXPECT_EQ(later.get(), fill);
  // A clone of the clone points into the newest copy.
  Object* c2 = s.instantiate(*c, {0, 0}, 0);
  EXPECT_EQ(c2->get_component<HealthBarOwner>()->fill.get(),
            c2->find_child("HealthBar_Red")->find_child("HealthBar"));
}

}  // namespace
