#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "engine/render/headless_renderer.h"
#include "engine/render/picture_cache.h"
#include "tests/support/error_lines.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PictureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("gridfleet_pictures_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "images");
    std::ofstream(dir_ / "images" / "Dot.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='32' viewBox='0 0 64 32'>"
           "<circle cx='16' cy='16' r='14' fill='#ff8800'/></svg>";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    IMG_SavePNG(s, (dir_ / "images" / "Flat.png").string().c_str());
    SDL_FreeSurface(s);
    std::ofstream(dir_ / "images" / "Broken.svg") << "not a picture at all";
    std::ofstream(dir_ / "images" / "Empty.png");  // a file that was never written
    Resources::set_assets_dir(dir_);
    Log::clear();
    Log::set_quiet(true);
  }
  void TearDown() override {
    Log::set_quiet(false);
    Resources::set_assets_dir({});
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(PictureCacheTest, SvgIsRasterisedAtTheDrawnSizeAndPngOnce) {
  HeadlessRenderer renderer;
  PictureCache cache(renderer);
  auto a = cache.get("images/Dot", 100, 50);
  EXPECT_EQ(a->name(), "images/Dot");
  EXPECT_EQ(cache.get("images/Dot", 100.3f, 49.8f), a);  // the same whole pixels
  EXPECT_EQ(cache.rasterisations(), 1);
  auto big = cache.get("images/Dot", 400, 200);
  EXPECT_NE(big, a);
  EXPECT_EQ(big->width(), 400);
  EXPECT_EQ(big->height(), 200);
  EXPECT_EQ(cache.rasterisations(), 2);
  EXPECT_EQ(cache.natural_size("images/Dot"), std::make_pair(64, 32));
  // A picture drawn at ever new sizes goes over to size steps: few rasterisations.
  for (int w = 200; w < 260; ++w)
    cache.get("images/Dot", static_cast<float>(w), 100);
  EXPECT_LE(cache.rasterisations(), 2 + 4 + 2);
  EXPECT_EQ(cache.get("images/Dot", 100, 50), a);  // sizes made before are still used
  auto flat = cache.get("images/Flat", 300, 300);
  int before = cache.rasterisations();
  EXPECT_EQ(cache.get("images/Flat", 30, 30), flat);
  EXPECT_EQ(flat->width(), 20);
  EXPECT_EQ(cache.rasterisations(), before);
  EXPECT_TRUE(Log::lines().empty());
}

TEST_F(PictureCacheTest, MissingOrBrokenPicturesAreReportedOnceAndDrawnAsPlaceholders) {
  HeadlessRenderer renderer;
  PictureCache cache(renderer);
  test_support::expect_error("Picture not found: images/Nope");
  test_support::expect_error("Picture could not be read: images/Broken");
  test_support::expect_error("Picture could not be read: images/Empty");
  test_support::expect_error("Refused resource path: ../secret");
  test_support::expect_error("Picture not found: ../secret");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cache.get("images/Nope", 100, 100)->name(), "placeholder");
    EXPECT_EQ(cache.get("images/Broken", 100, 100)->name(), "placeholder");
    EXPECT_EQ(cache.get("images/Empty", 100, 100)->name(), "placeholder");
    EXPECT_EQ(cache.get("../secret", 100, 100)->name(), "placeholder");
  }
  EXPECT_FALSE(cache.exists("images/Nope"));
  int not_found = 0, unreadable = 0;
  for (const auto& line : Log::lines()) {
    if (line.text == "Picture not found: images/Nope") ++not_found;
    if (line.text.rfind("Picture could not be read: images/Broken", 0) == 0) ++unreadable;
    if (line.text.rfind("Picture could not be read: images/Empty", 0) == 0) ++unreadable;
  }
  EXPECT_EQ(not_found, 1);
  EXPECT_EQ(unreadable, 2);
}

TEST(PictureCacheSteps, SizesRoundUpToAFewSteps) {
  EXPECT_EQ(PictureCache::size_step(1), 8);
  EXPECT_EQ(PictureCache::size_step(100), 128);
  EXPECT_EQ(PictureCache::size_step(128), 128);
  EXPECT_EQ(PictureCache::size_step(129), 160);
  EXPECT_EQ(PictureCache::size_step(1e6f), 2048);
}

}  // namespace
}  // namespace engine
