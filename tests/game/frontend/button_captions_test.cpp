// Button captions of the front end stay on one line at every window size: a caption the
// text renderer wraps ("Edito" over "r") reads as broken.
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/font_library.h"
#include "engine/ui/rect_geometry.h"
#include "frontend_test_support.h"
#include "game/battle/google_ads.h"

namespace game {
namespace {

using namespace game::frontend_testing;

class ButtonCaptions : public FrontendTest {
 protected:
  // Every text inside a button of the current scene, shown or not.
  std::vector<engine::Text*> captions() {
    std::vector<engine::Text*> found;
    std::function<void(engine::Object*, bool)> walk = [&](engine::Object* o, bool in_button) {
      in_button = in_button || o->get_component<engine::Button>() != nullptr;
      if (auto* t = o->get_component<engine::Text>(); t && in_button && !t->text.empty())
        found.push_back(t);
      for (engine::Object* child : o->children())
        walk(child, in_button);
    };
    walk(&scene().root(), false);
    return found;
  }

  // Draws each caption as the renderer would at output pixels per interface unit from a
  // small phone to a large desktop window, and reports those that would wrap.
  void expect_one_line_each() {
    engine::FontLibrary fonts;
    const std::vector<engine::Text*> texts = captions();
    ASSERT_FALSE(texts.empty());
    for (engine::Text* t : texts) {
      const engine::Vec2 scale = t->object()->lossy_scale();
      const engine::Rect r = engine::local_rect(t->object());
      for (int percent = 25; percent <= 150; ++percent) {
        const float k = static_cast<float>(percent) / 100;
        const int pixel_size = static_cast<int>(std::lround(t->font_size * scale.y * k));
        const int wrap = static_cast<int>(std::lround(r.w * scale.x * k));
        TTF_Font* font = fonts.font(pixel_size);
        ASSERT_NE(font, nullptr);
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(font, t->text.c_str(), &w, &h), 0);
        if (w > wrap) {
          ADD_FAILURE() << '"' << t->text << "\" on " << t->object()->parent()->name()
                        << " wraps at " << k << " pixels per unit: " << w << " > " << wrap;
          break;
        }
      }
    }
  }
};

TEST_F(ButtonCaptions, StayOnOneLineInTheMainMenu) {
  open("Main");
  expect_one_line_each();
}

TEST_F(ButtonCaptions, StayOnOneLineInTheLevelSelect) {
  // Every level won: the note above the last row is there too, and the start panel is open.
  GlobalVariables::level_max = 121;
  GlobalVariables::level = 120;
  GlobalVariables::game_started = true;
  open("Levels");
  ASSERT_TRUE(shown("start_level_ui"));
  expect_one_line_each();
}

TEST_F(ButtonCaptions, StayOnOneLineInTheFightsPanels) {
  GlobalVariables::game_started = true;
  GlobalVariables::level = 1;
  open("Play");
  engine::Object* revive = scene().find("Btn_play_revive");
  ASSERT_NE(revive, nullptr);
  // The continue button says what the advert is doing; each of its captions must fit.
  for (const char* caption : {google_ads::kLoadingCaption, google_ads::kReadyCaption,
                              google_ads::kDevCaption, google_ads::kSpentCaption}) {
    revive->find_child("Text")->get_component<engine::Text>()->text = caption;
    expect_one_line_each();
  }
}

}  // namespace
}  // namespace game
