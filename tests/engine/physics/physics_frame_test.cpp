#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "physics_test_util.h"

namespace {

using engine::Object;
using engine::Runtime;
using engine::Scene;

std::vector<std::string> g_steps;

// A hit that ends the fight: logs, destroys what it hit, and asks for the next scene.
class Hit : public engine::ComponentOf<Hit> {
 public:
  Hit() { operation("later", &Hit::later); }
  void start() override { invoke("later", 0); }  // due in the next frame
  void update() override { g_steps.push_back("update"); }
  void on_trigger_enter(engine::Collider& other) override {
    g_steps.push_back("trigger " + other.object()->name());
    scene().destroy(other.object());
    Runtime::get().load_scene("Levels");
    g_steps.push_back("trigger returns");
  }
  void later() { g_steps.push_back("timed"); }
  void on_destroy() override { g_steps.push_back("destroy " + object()->name()); }
};

TEST(PhysicsFrame, ReportsComeAfterUpdatesAndBeforeTimedCallsDestructionAndSceneChange) {
  Runtime rt;
  rt.register_scene("Play", [](Scene& s) {
    Object* part = physics_test::make_part(s, "part", {0, 20}, {80, 80}, false);
    part->add_component<Hit>();
    physics_test::make_shot(s, "shot", {0, -40}, {0, 600});
  });
  rt.register_scene("Levels", [](Scene&) { g_steps.push_back("build Levels"); });
  rt.load_scene("Play");
  rt.run_frame(1.0f / 60);
  EXPECT_EQ(g_steps, (std::vector<std::string>{"update"}));
  g_steps.clear();
  rt.run_frames(5, 1.0f / 60);
  // The second report (to the shot's side) is skipped: the shot is already destroyed.
  EXPECT_EQ(g_steps, (std::vector<std::string>{"update", "trigger shot", "trigger returns", "timed",
                                               "destroy part", "build Levels"}));
  EXPECT_EQ(rt.current_scene().name(), "Levels");
}

}  // namespace
