/*
 * Checks the order in which a frame calls component steps: starts, then updates, then destruction
 * at the end. Recorder components write their steps to one shared list, which the tests compare
 * with the full expected sequence. Awake runs while the component is being added, whereas start
 * waits for a frame in which the component is active and enabled. Starts and updates follow the
 * order in which components were created, not the order of their objects. The last test listens to
 * the frame's steps through the Runtime's observer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace {

using engine::Component;
using engine::ComponentOf;
using engine::Object;
using engine::Runtime;
using engine::Scene;

// Shared by all the recorders and emptied before each test. Tests also clear it midway, to drop
// the steps logged during set-up.
std::vector<std::string> g_events;

// Records its steps as "<label>.<step>".
class Recorder : public ComponentOf<Recorder> {
 public:
  // The label has to come in here: awake already uses it, and it runs before add_component
  // returns.
  explicit Recorder(std::string label = "") : label_(std::move(label)) {}
  void awake() override { g_events.push_back(label_ + ".awake"); }
  void start() override { g_events.push_back(label_ + ".start"); }
  void update() override { g_events.push_back(label_ + ".update"); }
  void on_destroy() override { g_events.push_back(label_ + ".destroy"); }
  std::string label_;
};

// Makes a child with a Recorder in its start step, then names it.
class Maker : public ComponentOf<Maker> {
 public:
  void start() override {
    Object* o = scene().create_object("made", object());
    o->add_component<Recorder>("made");
    g_events.push_back("maker.named " + o->name());
    o->set_name("renamed");
    g_events.push_back("maker.returns");
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }
  Runtime rt;
  // Asked for anew each time, since loading a scene replaces the current one.
  Scene& scene() { return rt.current_scene(); }
};

TEST_F(LifecycleTest, StartsRunOnceInCreationOrderBeforeTheFirstUpdate) {
  Object* a = scene().create_object("a");
  a->add_component<Recorder>("a");
  Object* b = scene().create_object("b");
  b->add_component<Recorder>("b");
  a->add_component<Recorder>("a2");
  // a2 sits on the first object but was added last, so it comes after b here and in every later
  // pass.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.awake", "b.awake", "a2.awake"}));
  g_events.clear();
  rt.run_frames(2, 0.1f);
  EXPECT_EQ(g_events,
            (std::vector<std::string>{"a.start", "b.start", "a2.start", "a.update", "b.update",
                                      "a2.update", "a.update", "b.update", "a2.update"}));
}

TEST_F(LifecycleTest, StartIsDeferredUntilTheCreatingStepHasReturned) {
  scene().create_object("maker")->add_component<Maker>();
  rt.run_frame(0.1f);
  // The new component's awake runs inside the maker's start, but its own start waits until that
  // has returned. It still starts and updates in the same frame.
  EXPECT_EQ(g_events, (std::vector<std::string>{"made.awake", "maker.named made", "maker.returns",
                                                "made.start", "made.update"}));
}

TEST_F(LifecycleTest, InactiveObjectsStartWhenActivated) {
  Object* o = scene().create_object("o");
  o->set_active(false);
  o->add_component<Recorder>("o");
  g_events.clear();
  rt.run_frames(2, 0.1f);
  EXPECT_TRUE(g_events.empty());
  o->set_active(true);
  rt.run_frame(0.1f);
  EXPECT_EQ(g_events, (std::vector<std::string>{"o.start", "o.update"}));
  // Switched on, or moved out from under an inactive group, after frames of waiting.
  Object* group = scene().create_object("group");
  // Only the group is switched off. The child's own flag stays on, so moving it out to the top
  // level below is enough to let it start.
  group->set_active(false);
  Object* p = scene().create_object("p", group);
  p->add_component<Recorder>("p");
  o->add_component<Recorder>("off")->set_enabled(false);
  rt.run_frames(2, 0.1f);
  g_events.clear();
  // Index 1 is "off", as the components come in the order they were added.
  o->get_components<Recorder>()[1]->set_enabled(true);
  rt.run_frame(0.1f);
  p->set_parent(nullptr);
  rt.run_frame(0.1f);
  // The first three entries are the frame after "off" is enabled, the rest the frame after p is
  // moved. Though p starts later than "off", it updates before it, because it was created earlier.
  EXPECT_EQ(g_events, (std::vector<std::string>{"off.start", "o.update", "off.update", "p.start",
                                                "o.update", "p.update", "off.update"}));
}

// Shows an object in its start step.
class Shower : public ComponentOf<Shower> {
 public:
  // Must be set before the first frame, as start uses it without a check.
  Object* target = nullptr;
  void start() override {
    g_events.push_back("shower.start");
    target->set_active(true);
  }
};

// A start step that shows an object lets that object's components start in the same pass
// when they come after it in creation order; those that came before wait for the next frame.
// Either way they update in creation order.
TEST_F(LifecycleTest, ComponentsShownByAStartStepStartInCreationOrder) {
  Object* hidden = scene().create_object("hidden");
  hidden->set_active(false);
  hidden->add_component<Recorder>("early");
  auto* shower = scene().create_object("shower")->add_component<Shower>();
  shower->target = hidden;
  // Added after the shower, which gives the creation order early, shower, late.
  hidden->add_component<Recorder>("late");
  g_events.clear();
  rt.run_frames(2, 0.1f);
  // In frame 1 the pass has already gone by "early" when the shower shows its object, so only
  // "late" starts and updates. "early" starts in frame 2, and from then on updates ahead of
  // "late".
  EXPECT_EQ(g_events, (std::vector<std::string>{"shower.start", "late.start", "late.update",
                                                "early.start", "early.update", "late.update"}));
}

TEST_F(LifecycleTest, DestroyedObjectStaysAChildUntilTheFrameEnds) {
  Object* parent = scene().create_object("parent");
  Object* child = scene().create_object("child", parent);
  child->add_component<Recorder>("child");
  engine::Ref<Object> ref(child);
  rt.run_frame(0.1f);
  scene().destroy(child);
  EXPECT_EQ(parent->child_count(), 1);
  EXPECT_TRUE(ref);
  g_events.clear();
  rt.run_frame(0.1f);
  EXPECT_EQ(parent->child_count(), 0);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.get(), nullptr);
  // Asking for destruction does not stop the child's steps: it still gets this frame's update, and
  // its destroy step comes after it.
  EXPECT_EQ(g_events, (std::vector<std::string>{"child.update", "child.destroy"}));
}

}  // namespace

namespace {

// The step observer hears each of a frame's steps begin and end, in the frame's order, around
// what runs in them.
TEST_F(LifecycleTest, TheStepObserverHearsEachStepAroundItsWork) {
  rt.register_scene("S", [](Scene& s) { s.create_object("a")->add_component<Recorder>("a"); });
  rt.load_scene("S");
  // Indexed by the value of the step, so these must stay in the order of FrameStep.
  const char* names[] = {"starts", "updates", "physics", "timed calls", "destruction"};
  rt.set_step_observer([&](Runtime::FrameStep step, bool ended) {
    g_events.push_back(std::string(names[static_cast<int>(step)]) + (ended ? " end" : ""));
  });
  g_events.clear();
  rt.run_frame(1.0f / 60);
  EXPECT_EQ(g_events,
            (std::vector<std::string>{"starts", "a.start", "starts end", "updates", "a.update",
                                      "updates end", "physics", "physics end", "timed calls",
                                      "timed calls end", "destruction", "destruction end"}));
  // The observer refers to the local names array, while rt belongs to the fixture and outlives
  // this body, so it is taken off before the array goes.
  rt.set_step_observer(nullptr);
  g_events.clear();
  rt.run_frame(1.0f / 60);
  // No start this time, as that ran in the frame before, and no step names, as nobody is
  // listening.
  EXPECT_EQ(g_events, std::vector<std::string>{"a.update"});
}

}  // namespace
