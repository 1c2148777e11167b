/*
 * Checks how SceneRef fields get their targets: by name once the scene is built, within the copy
 * when an object is cloned, and again on request. The name given to a field, not the field's own
 * identifier, is what gets looked up. A field that already has a target keeps it, while a missing
 * object or a missing component is reported as an error.
 */
#include "engine/core/scene_ref.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "tests/support/error_lines.h"

namespace {

using engine::Object;
using engine::Runtime;
using engine::Scene;
using engine::SceneRef;

class Marker : public engine::ComponentOf<Marker> {};

class Panel : public engine::ComponentOf<Panel> {
 public:
  SceneRef<Object> title{this, "title"};
  SceneRef<Marker> marker{this, "marked"};
  SceneRef<Object> chosen{this, "chosen"};
};

void build(Scene& s) {
  Object* panel = s.create_object("panel");
  // Assigned while the scene is being built, before binding, so the object called "chosen" below
  // must not replace it.
  panel->add_component<Panel>()->chosen = s.create_object("picked by hand");
  // Made after the component whose field needs it, which works because binding waits for the whole
  // build.
  s.create_object("title", panel);
  s.create_object("marked", panel)->add_component<Marker>();
  s.create_object("chosen");  // not taken: the field was set by hand
}

TEST(SceneRef, FieldsAreBoundByNameWhenTheSceneIsBuiltAndClonesPointIntoTheirCopy) {
  Runtime rt;
  rt.register_scene("panel", build);
  rt.load_scene("panel");
  Scene& s = rt.current_scene();
  auto* panel = s.find("panel")->get_component<Panel>();
  EXPECT_EQ(panel->title.get(), s.find("title"));
  EXPECT_EQ(panel->marker.get(), s.find("marked")->get_component<Marker>());
  EXPECT_EQ(panel->chosen->name(), "picked by hand");
  EXPECT_TRUE(panel->scene_refs_bound());

  // Targets inside the copied tree are exchanged for their counterparts in the copy.
  Object* copy = s.instantiate(*s.find("panel"));
  auto* cloned = copy->get_component<Panel>();
  EXPECT_EQ(cloned->title.get(), copy->find_child("title"));
  EXPECT_EQ(cloned->marker.get(), copy->find_child("marked")->get_component<Marker>());
  EXPECT_EQ(cloned->chosen->name(), "picked by hand");  // outside the copy: kept
  // The copy's list names the copy's own fields.
  cloned->title = nullptr;
  // Clearing the clone's field must not show up in the original, which it would if the two shared
  // one list of fields.
  EXPECT_FALSE(cloned->scene_refs_bound());
  EXPECT_TRUE(panel->scene_refs_bound());
  cloned->bind_scene_refs();
  // Binding searches the whole scene, unlike cloning, so the clone now points at the original
  // panel's title instead of its own.
  EXPECT_EQ(cloned->title.get(), s.find("title"));  // the first of the name, depth first
}

TEST(SceneRef, ANameThatFindsNothingIsMisuse) {
  Runtime rt;
  test_support::expect_error("No object title in scene bare for a field of panel");
  test_support::expect_error("The object marked lacks the component a field of panel names");
  rt.register_scene("bare", [](Scene& s) {
    // Title has no object at all, marked exists without a Marker, and chosen is found, which makes
    // exactly the two errors expected above.
    s.create_object("panel")->add_component<Panel>();
    s.create_object("marked");
    s.create_object("chosen");
  });
  rt.load_scene("bare");
  std::string missing;
  EXPECT_FALSE(
      rt.current_scene().find("panel")->get_component<Panel>()->scene_refs_bound(&missing));
  // Title and marker both stay unbound; the name handed back is that of the first one declared.
  EXPECT_EQ(missing, "title");
}

}  // namespace
