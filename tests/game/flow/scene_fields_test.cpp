#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/flow/game_scenes.h"
#include "tests/game/fresh_game_test.h"
#include "tests/support/error_lines.h"

namespace game {
namespace {

using SceneFields = testing_support::FreshGameTest;

int objects_named(engine::Object& o, const std::string& name) {
  int n = o.name() == name ? 1 : 0;
  for (engine::Object* child : o.children())
    n += objects_named(*child, name);
  return n;
}

// Every scene the game registers, built as it opens: each controller field that names an
// object of its scene is bound, and to the one object of that name.
TEST_F(SceneFields, EveryFieldThatNamesASceneObjectIsBound) {
  test_support::allow_error("File not found");  // the first start finds no save file
  engine::Runtime runtime;
  register_game_scenes(runtime);
  int fields = 0;
  for (const std::string& name : runtime.scene_names()) {
    SCOPED_TRACE(name);
    runtime.load_scene(name);
    engine::Scene& scene = runtime.current_scene();
    for (engine::Component* c : scene.components()) {
      std::string unbound;
      EXPECT_TRUE(c->scene_refs_bound(&unbound))
          << c->object()->name() << " has no " << unbound << " in scene " << scene.name();
      for (const auto& field : c->scene_ref_fields()) {
        EXPECT_EQ(objects_named(scene.root(), field.object_name), 1) << field.object_name;
        ++fields;
      }
    }
  }
  EXPECT_GT(fields, 0);
}

}  // namespace
}  // namespace game
