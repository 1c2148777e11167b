/*
 * Checks how a progress value from 0 to 1 becomes a percentage text on a UI object, and how plain
 * floats are shortened to text and rounded. The first test builds a scene with one object, runs a
 * frame and feeds values straight into the component; the second calls the number functions with
 * no scene.
 */
#include "game/frontend/slider_value_pass.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/rules/number_text.h"

namespace game {
namespace {

TEST(SliderValuePass, ShowsAWholePercentageWithHalvesToEven) {
  engine::Runtime runtime;
  runtime.register_scene("Slider", [](engine::Scene& scene) {
    engine::Object* o = scene.create_ui_object("progress");
    o->add_component<engine::Text>();
    o->add_component<SliderValuePass>();
  });
  runtime.load_scene("Slider");
  runtime.run_frame(1.0f / 60);
  engine::Object* o = runtime.current_scene().find("progress");
  auto* pass = o->get_component<SliderValuePass>();
  // A reference, not a copy: the loop sees each new text without looking the component up again.
  const std::string& shown = o->get_component<engine::Text>()->text;

  struct Case {
    float value;
    const char* text;
  };
  // 0.005 and 0.015 give exactly 0.5 and 1.5 in 32-bit floats.
  for (const Case& c : {Case{0.125f, "12 %"}, Case{0.375f, "38 %"}, Case{0.005f, "0 %"},
                        Case{0.015f, "2 %"}, Case{0.625f, "62 %"}, Case{1.0f, "100 %"},
                        Case{0.0f, "0 %"}, Case{0.333f, "33 %"}, Case{0.999f, "100 %"}}) {
    // 0.125 gives 12.5, halfway, and goes to the even 12; 0.375 gives 37.5 and goes up to the even
    // 38.
    pass->UpdateProgress(c.value);
    EXPECT_EQ(shown, c.text) << c.value;
  }
}

TEST(NumberText, ShowsTheShortestTextOfAFloat) {
  struct Case {
    float value;
    const char* text;
  };
  for (const Case& c :
       {Case{4.5f, "4.5"}, Case{19.0f, "19"}, Case{31.2f, "31.2"}, Case{0.1f, "0.1"},
        Case{0.0f, "0"}, Case{-2.5f, "-2.5"}, Case{1234.5f, "1234.5"}}) {
    EXPECT_EQ(float_text(c.value), c.text) << c.value;
  }
  EXPECT_EQ(round_half_even(2.5f), 2.0f);
  EXPECT_EQ(round_half_even(3.5f), 4.0f);
  EXPECT_EQ(round_half_even(-0.4f), 0.0f);
  // The comparison above cannot tell -0 from 0, so the sign bit is checked separately.
  EXPECT_FALSE(std::signbit(round_half_even(-0.4f)));
}

}  // namespace
}  // namespace game
