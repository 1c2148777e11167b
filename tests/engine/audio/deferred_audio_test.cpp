// The sound device opened after the first frame: nothing sounds before, and the outputs that
// sources opened before are the device's from then on.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/deferred_audio.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

TEST(DeferredAudio, OutputsOpenedBeforeTheDevicePlayOnItOnceItIsOpen) {
  SilentAudio* device = nullptr;  // stands for the device; it records what reaches it
  auto owned = std::make_unique<DeferredAudio>([&device] {
    auto d = std::make_unique<SilentAudio>();
    device = d.get();
    d->open_output();  // the device's numbering is its own
    return d;
  });
  DeferredAudio* deferred = owned.get();
  Audio::set_backend(std::move(owned));
  {
    Runtime runtime;
    Scene& scene = runtime.current_scene();
    auto* gun = scene.create_object("Gun")->add_component<AudioSource>("sounds/Shoot");
    auto* menu = scene.create_object("Menu")->add_component<AudioSource>("sounds/Error");
    gun->play();  // before the device: silent, and no device is opened for it
    EXPECT_EQ(device, nullptr);
    EXPECT_FALSE(gun->is_playing());

    ASSERT_TRUE(deferred->open_device());
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(deferred->open_device());  // once only
    menu->play();
    gun->play();
    gun->play();
    ASSERT_EQ(device->plays().size(), 3u);
    const auto& p = device->plays();
    EXPECT_EQ(p[0].clip, "sounds/Error");
    EXPECT_EQ(p[1].clip, "sounds/Shoot");
    EXPECT_NE(p[0].output, p[1].output);
    EXPECT_EQ(p[1].output, p[2].output);  // the same source, the same device output
    EXPECT_NE(p[0].output, 0);            // the device's own output stays its own

    // Levels reach what the device plays.
    Audio::set_levels({0.5f, 0.5f, false});
    EXPECT_FLOAT_EQ(device->volume(p[1].output), 0.5f);
    Audio::set_levels({});
  }
  Audio::set_backend(nullptr);
}

TEST(DeferredAudio, MusicAskedForBeforeTheDeviceStartsOnItWhenItOpens) {
  SilentAudio* device = nullptr;
  auto owned = std::make_unique<DeferredAudio>([&device] {
    auto d = std::make_unique<SilentAudio>();
    device = d.get();
    return d;
  });
  DeferredAudio* deferred = owned.get();
  Audio::set_backend(std::move(owned));
  Audio::set_levels({0.5f, 1, false});
  Audio::play_music("sounds/Music_menu");  // the main menu's first frame, before the device
  Audio::pause_music(true);
  Audio::play_music("sounds/Music_menu");  // going on: no second start
  EXPECT_EQ(device, nullptr);
  ASSERT_TRUE(deferred->open_device());
  EXPECT_EQ(device->music().clip, "sounds/Music_menu");
  EXPECT_TRUE(device->music().loop);
  EXPECT_FALSE(device->music().paused);
  EXPECT_FLOAT_EQ(device->music().volume, 0.5f);
  EXPECT_EQ(device->music().started, 1);
  Audio::pause_music(true);
  EXPECT_TRUE(device->music().paused);
  Audio::set_levels({});
  Audio::set_backend(nullptr);
}

TEST(DeferredAudio, WithoutADeviceItStaysSilent) {
  DeferredAudio deferred([] { return std::unique_ptr<AudioBackend>(); });
  const int a = deferred.open_output();
  deferred.play(a, "sounds/Shoot", 1);
  EXPECT_FALSE(deferred.open_device());
  EXPECT_FALSE(deferred.device_open());
  deferred.play(a, "sounds/Shoot", 1);
  EXPECT_FALSE(deferred.is_playing(a));
  deferred.close_output(a);
  EXPECT_EQ(deferred.open_output(), a);  // a closed output is given out again
}

}  // namespace
}  // namespace engine
