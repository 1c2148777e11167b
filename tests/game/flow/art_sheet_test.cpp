/*
 * Builds the art sheet scene in a real runtime and compares it with the list of picture names it
 * is meant to show. That list drives the checks: each name is looked up as an object, then as the
 * label beside it, so a picture that fails to load or loses its caption is reported by name. The
 * animations are checked separately, through their first state.
 */
#include "game/flow/art_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/frame_animation.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/rules/global_variables.h"

namespace {

using game::GlobalVariables;

TEST(ArtSheet, ShowsEveryPartPictureAndEveryOtherPictureWithItsName) {
  GlobalVariables::restore_initial_state();
  engine::Runtime runtime;
  runtime.register_scene(game::kArtSheetScene, game::build_art_sheet);
  runtime.load_scene(game::kArtSheetScene);
  runtime.run_frames(2, 1.0f / 60);
  engine::Scene& scene = runtime.current_scene();

  std::vector<std::string> names = game::art_sheet_pictures();
  // The part codes come first, in catalogue order; the interface and effects follow.
  ASSERT_GE(names.size(), 30u);
  EXPECT_EQ(names[0], "o0");
  EXPECT_EQ(names[1], "O0");
  for (const char* other : {"Fireball_blue", "Explosion_Purple_0", "Base_Fire_0", "Starfield"})
    EXPECT_NE(std::find(names.begin(), names.end(), other), names.end()) << other;

  for (const std::string& name : names) {
    engine::Object* picture = scene.find(name);
    ASSERT_NE(picture, nullptr) << name;
    auto* image = picture->get_component<engine::Image>();
    // The object exists even for a picture that could not be shown; a missing Image component is
    // what gives that away.
    ASSERT_NE(image, nullptr) << name << " is shown as missing";
    EXPECT_EQ(image->picture, "images/" + name);
    engine::Object* label = scene.find("Label_" + name);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->get_component<engine::Text>()->text, name);
    // Everything fits on one portrait screen.
    engine::Rect r = picture->rect()->world_rect();
    // These two bounds pull against each other: shrinking the pictures to fit more rows soon
    // breaks the minimum width of 80.
    EXPECT_GE(r.y, -960.0f) << name;
    EXPECT_GE(r.w, 80.0f) << name << " is smaller than a grid cell in a fight";
  }
  // The frame animations also play in order, looping, for review.
  for (const char* animation : {"Explosion_Purple", "Base_Fire"}) {
    engine::Object* o = scene.find(std::string("Animation_") + animation);
    ASSERT_NE(o, nullptr) << animation;
    auto* frames = o->get_component<engine::FrameAnimation>();
    ASSERT_NE(frames, nullptr) << animation;
    // A fatal check, because the next line reads frame 0 and an empty list has none.
    ASSERT_GE(frames->states.at(0).frames.size(), 4u) << animation;
    EXPECT_EQ(frames->states[0].frames[0], std::string("images/") + animation + "_0");
    EXPECT_TRUE(frames->states[0].loop);
  }
}

}  // namespace
