#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <set>

#include "engine/core/runtime.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/gallery.h"
#include "engine/ui/graphics.h"
#include "engine/ui/interface.h"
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
  int texts = ui.graphics().text().rasterisations();
  EXPECT_GT(texts, 10);
  for (int i = 0; i < 5; ++i)
    ui.frame();
  EXPECT_EQ(ui.graphics().text().rasterisations(), texts);
  // Headless: no picture is rasterised at all.
  EXPECT_EQ(ui.graphics().pictures().rasterisations(), 0);
}

TEST(Gallery, RedrawsInASoftwareWindowWithoutNewPictures) {
  Log::set_quiet(true);
  test_support::expect_error("Picture not found: images/No_such_picture");
  SurfaceRenderer renderer(540, 960);
  Graphics graphics(renderer);
  Runtime runtime;
  install_interface(runtime, &graphics);
  runtime.register_scene("gallery", build_ui_gallery);
  runtime.load_scene("gallery");
  runtime.run_frame(1.0f / 60);
  const int pictures = graphics.pictures().rasterisations();
  EXPECT_GT(pictures, 10);
  runtime.run_frames(5, 1.0f / 60);
  // The explosion's pictures are new as it plays; nothing else is made again.
  EXPECT_LE(graphics.pictures().rasterisations(), pictures + 7);
  install_interface(runtime, nullptr);
  Log::set_quiet(false);
  Log::set_quiet(false);
}

}  // namespace
}  // namespace engine
