#include <gtest/gtest.h>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

TEST(AudioSource, EveryPlayIsRecordedWithItsOutput) {
  Audio::set_backend(nullptr);
  SilentAudio* silent = Audio::silent();
  ASSERT_NE(silent, nullptr);
  Runtime runtime;
  runtime.register_scene("s", [](Scene& s) {
    s.create_object("Ship")->add_component<AudioSource>("sounds/Shoot");
    s.create_object("Controller")->add_component<AudioSource>();
  });
  runtime.load_scene("s");
  Scene& scene = runtime.current_scene();
  auto* gun = scene.find("Ship")->get_component<AudioSource>();
  auto* controller = scene.find("Controller")->get_component<AudioSource>();
  gun->play();
  controller->play("sounds/Error");
  gun->play();  // from the start again, on the same output
  // A clone has an output of its own.
  Object* copy = scene.instantiate(*scene.find("Ship"), Vec2{0, 0}, 0);
  auto* copied = copy->get_component<AudioSource>();
  copied->play();
  controller->play("");  // an empty clip plays nothing... but is remembered as the clip
  ASSERT_EQ(silent->plays().size(), 4u);
  const auto& p = silent->plays();
  EXPECT_EQ(p[0].clip, "sounds/Shoot");
  EXPECT_EQ(p[1].clip, "sounds/Error");
  EXPECT_EQ(p[2], p[0]);
  EXPECT_NE(p[0].output, p[1].output);
  EXPECT_NE(p[3].output, p[0].output);
  EXPECT_EQ(p[3].clip, "sounds/Shoot");
  EXPECT_EQ(controller->clip, "");
  silent->clear();
  EXPECT_TRUE(silent->plays().empty());
}

}  // namespace
}  // namespace engine
