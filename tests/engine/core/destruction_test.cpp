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

TEST_F(DestructionTest, ManySiblingsGoInOneFrameAndTheRestKeepTheirOrder) {
  // A ship losing most of its parts at once (its explosion), a part and its shield both
  // asked for, and a destroy step that takes a gun out from under its dying part.
  class Rescuer : public ComponentOf<Rescuer> {
   public:
    void on_destroy() override {
      if (Object* s = scene().find("gun")) s->set_parent(nullptr);
    }
  };
  Object* ship = scene().create_object("ship");
  std::vector<Object*> parts;
  for (int i = 0; i < 12; ++i)
    parts.push_back(scene().create_object("part" + std::to_string(i), ship));
  scene().create_object("shield", parts[4]);
  scene().create_object("gun", parts[2]);
  parts[0]->add_component<Rescuer>();
  for (int i : {0, 2, 3, 4, 7, 8, 10})
    scene().destroy(parts[static_cast<size_t>(i)]);
  scene().destroy(scene().find("shield"));
  rt.run_frame(0.1f);
  std::vector<std::string> left;
  for (Object* c : ship->children())
    left.push_back(c->name());
  EXPECT_EQ(left, (std::vector<std::string>{"part1", "part5", "part6", "part9", "part11"}));
  // The gun left its part before the end of the frame: it stays, on its own.
  ASSERT_NE(scene().find("gun"), nullptr);
  EXPECT_EQ(scene().find("gun")->parent(), nullptr);
  EXPECT_EQ(scene().find("shield"), nullptr);
  EXPECT_EQ(scene().object_count(), 7u);  // the ship, five parts, the gun
}

// Destroy steps that ask again for what is already going (their own object, a child of it)
// change nothing; one that asks for an object outside sends it after them in the same frame.
TEST_F(DestructionTest, AskingAgainForWhatIsGoingChangesNothing) {
  class Insister : public ComponentOf<Insister> {
   public:
    void on_destroy() override {
      g_events.push_back("insister.destroy");
      scene().destroy(object());
      scene().destroy(object()->child(0));
      scene().destroy(scene().find("bystander"));
    }
  };
  Object* o = scene().create_object("o");
  o->add_component<Insister>();
  scene().create_object("child", o)->add_component<Noted>("child");
  scene().create_object("bystander")->add_component<Noted>("bystander");
  scene().create_object("stays");
  scene().destroy(o);
  rt.run_frame(0.1f);
  EXPECT_EQ(g_events,
            (std::vector<std::string>{"insister.destroy", "child.destroy", "bystander.destroy"}));
  EXPECT_EQ(scene().object_count(), 1u);
  EXPECT_NE(scene().find("stays"), nullptr);
  rt.run_frame(0.1f);
  EXPECT_EQ(g_events.size(), 3u);
}

TEST_F(DestructionTest, SceneChangeCopesWithDestroyStepsThatAddComponents) {
  rt.register_scene("next", [](Scene&) {});
  scene().create_object("o")->add_component<Mourner>();
  rt.load_scene("next");
  EXPECT_EQ(g_events, (std::vector<std::string>{"late.destroy", "wreath.destroy"}));
  EXPECT_EQ(rt.current_scene().object_count(), 0u);
}

}  // namespace
