#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace {

using engine::ComponentOf;
using engine::Object;
using engine::Ref;
using engine::Runtime;
using engine::Scene;

std::vector<std::string> g_events;

class Noted : public ComponentOf<Noted> {
 public:
  explicit Noted(std::string label = "") : label(std::move(label)) {}
  void on_destroy() override { g_events.push_back(label + ".destroy"); }
  std::string label;
};

// Its destroy step adds a component to its own object and makes a child under it.
class Mourner : public ComponentOf<Mourner> {
 public:
  void on_destroy() override {
    object()->add_component<Noted>("late");
    scene().create_object("wreath", object())->add_component<Noted>("wreath");
  }
};

class DestructionTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }
  Runtime rt;
  Scene& scene() { return rt.current_scene(); }
};

TEST_F(DestructionTest, ChildTakenOutOfADestroyedParentSurvivesAndCanBeDestroyedLater) {
  Object* gun = scene().create_object("gun");
  Object* shot = scene().create_object("shot", gun);
  Object* flight = scene().create_object("flight");
  Ref<Object> shot_ref(shot);
  rt.run_frame(0.1f);
  scene().destroy(gun);
  EXPECT_TRUE(shot->destroy_requested());
  shot->set_parent(flight);
  EXPECT_FALSE(shot->destroy_requested());
  rt.run_frame(0.1f);
  ASSERT_TRUE(shot_ref);
  EXPECT_EQ(flight->child_count(), 1);
  scene().destroy(shot);
  rt.run_frame(0.1f);
  EXPECT_FALSE(shot_ref);
}

TEST_F(DestructionTest, ObjectPutUnderADestroyedParentGoesWithIt) {
  Object* part = scene().create_object("part");
  Object* shield = scene().create_object("shield", part);
  shield->add_component<Noted>("shield");
  Object* shot = scene().create_object("shot");
  Ref<Object> shot_ref(shot);
  scene().destroy(part);
  scene().destroy(shield);  // asked for on its own as well: it still goes once
  shot->set_parent(part);
  EXPECT_TRUE(shot->destroy_requested());
  rt.run_frame(0.1f);
  EXPECT_FALSE(shot_ref);
  EXPECT_EQ(scene().object_count(), 0u);
  EXPECT_EQ(g_events, std::vector<std::string>{"shield.destroy"});
}

TEST_F(DestructionTest, DestroyStepsMayAddComponentsAndChildrenToTheDyingObject) {
  Object* o = scene().create_object("o");
  o->add_component<Mourner>();
  Ref<Object> ref(o);
  scene().destroy(o);
  rt.run_frame(0.1f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(scene().find("wreath"), nullptr);
  EXPECT_EQ(scene().root().child_count(), 0);
  EXPECT_EQ(scene().object_count(), 0u);
  EXPECT_EQ(g_events, (std::vector<std::string>{"late.destroy", "wreath.destroy"}));
  rt.run_frame(0.1f);
}

TEST_F(DestructionTest, SceneChangeCopesWithDestroyStepsThatAddComponents) {
  rt.register_scene("next", [](Scene&) {});
  scene().create_object("o")->add_component<Mourner>();
  rt.load_scene("next");
  EXPECT_EQ(g_events, (std::vector<std::string>{"late.destroy", "wreath.destroy"}));
  EXPECT_EQ(rt.current_scene().object_count(), 0u);
}

}  // namespace
