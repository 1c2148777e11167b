#include <gtest/gtest.h>

#include "engine/ui/frame_animation.h"
#include "tests/support/error_lines.h"
#include "ui_test_scene.h"

namespace engine {
namespace {

using testing::UiScene;

TEST(FrameAnimation, PlaysPicturesOverItsLengthAndReportsIt) {
  FrameAnimation* anim = nullptr;
  Image* image = nullptr;
  UiScene ui([&](Scene& s) {
    Object* o = s.create_object("Effect");
    image = o->add_component<Image>();
    anim = o->add_component<FrameAnimation>(
        std::vector<std::string>{"images/F0", "images/F1", "images/F2", "images/F3"}, 0.4f);
    anim->add_state("Loop", {"images/L0", "images/L1"}, 1.0f, true);
  });
  EXPECT_FLOAT_EQ(anim->current_state_length(), 0.4f);
  Log::set_quiet(true);
  // The frames are names only: no such pictures.
  test_support::expect_error("Picture not found: images/F");
  test_support::expect_error("Picture not found: images/L");
  ui.frame();  // the start step shows the first picture, then the first 1/60 s
  EXPECT_EQ(image->picture, "images/F0");
  for (int i = 0; i < 12; ++i)
    ui.frame();  // 13/60 s: past half the length
  EXPECT_EQ(image->picture, "images/F2");
  for (int i = 0; i < 60; ++i)
    ui.frame();  // a state that does not loop keeps its last picture
  EXPECT_EQ(image->picture, "images/F3");
  EXPECT_TRUE(anim->finished());
  ASSERT_TRUE(anim->play("Loop"));
  EXPECT_FLOAT_EQ(anim->current_state_length(), 1.0f);
  EXPECT_EQ(image->picture, "images/L0");
  for (int i = 0; i < 100; ++i)
    ui.frame();  // 1.67 s: round again, in its second half
  EXPECT_EQ(image->picture, "images/L1");
  EXPECT_FALSE(anim->finished());
  EXPECT_FALSE(anim->play("Nothing"));
  Log::set_quiet(false);
}

}  // namespace
}  // namespace engine
