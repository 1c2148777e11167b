#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <set>

#include "engine/render/sdl_renderer.h"
#include "engine/ui/gallery.h"
#include "ui_test_scene.h"

namespace engine {
namespace {

TEST(Gallery, BuildsRunsAndRedrawsWithoutNewPictures) {
  Log::set_quiet(true);
  testing::UiScene ui(build_ui_gallery);
  ui.frame();
  int pictures = ui.graphics().pictures().rasterisations();
  int texts = ui.graphics().text().rasterisations();
  EXPECT_GT(pictures, 10);
  EXPECT_GT(texts, 10);
  for (int i = 0; i < 5; ++i)
    ui.frame();
  // The explosion's pictures are new as it plays; nothing else is made again.
  EXPECT_LE(ui.graphics().pictures().rasterisations(), pictures + 7);
  EXPECT_EQ(ui.graphics().text().rasterisations(), texts);
  Log::set_quiet(false);
  // The only error line is the gallery's deliberately missing picture.
  for (const auto& line : Log::lines()) {
    if (line.level == Log::Level::Error) {
      EXPECT_EQ(line.text, "Picture not found: images/No_such_picture");
    }
  }
}

}  // namespace
}  // namespace engine
