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

// A run without a sound device keeps what tests look at, the latest plays, and nothing of
// outputs that are gone: hours of fights hold no more than a minute does.
TEST(AudioSource, TheSilentBackEndKeepsTheLatestPlaysOnly) {
  Audio::set_backend(nullptr);
  SilentAudio* silent = Audio::silent();
  const size_t total = SilentAudio::kMaxKept * 3 + 7;
  for (size_t i = 0; i < total; ++i) {
    const int output = silent->open_output();
    silent->play(output, "sounds/Shoot" + std::to_string(i), 1);
    silent->close_output(output);
    EXPECT_EQ(silent->volume(output), -1);
  }
  const auto& kept = silent->plays();
  EXPECT_LE(kept.size(), SilentAudio::kMaxKept);
  EXPECT_GE(kept.size(), SilentAudio::kMaxKept / 2);
  EXPECT_EQ(kept.back().clip, "sounds/Shoot" + std::to_string(total - 1));
  // Those kept are the latest, in the order played.
  const size_t first = total - kept.size();
  for (size_t i = 0; i < kept.size(); i += 997)
    EXPECT_EQ(kept[i].clip, "sounds/Shoot" + std::to_string(first + i));
  silent->clear();
}

}  // namespace
}  // namespace engine
