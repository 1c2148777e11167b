#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <set>

#include "engine/render/sdl_renderer.h"
#include "engine/ui/gallery.h"
#include "tests/support/error_lines.h"
#include "ui_test_scene.h"

namespace engine {
namespace {

TEST(Gallery, BuildsRunsAndRedrawsWithoutNewPictures) {
  Log::set_quiet(true);
  // The gallery shows a placeholder for a missing picture on purpose.
  test_support::expect_error("Picture not found: images/No_such_picture");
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
}

}  // namespace
}  // namespace engine
