#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "engine/render/headless_renderer.h"
#include "engine/render/picture_cache.h"
#include "engine/render/sdl_renderer.h"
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
    std::ofstream(dir_ / "images" / "Box.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 30.5 12'><rect width='30' "
           "height='12'/></svg>";
    std::ofstream(dir_ / "images" / "Wide.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='100%' height='50%' "
           "viewBox='0 0 40 20'><rect width='40' height='20'/></svg>";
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
  SurfaceRenderer renderer(64, 64);
  PictureCache cache(renderer);
  // Its own size comes from the file, not from rasterising it.
  EXPECT_EQ(cache.natural_size("images/Dot"), std::make_pair(64, 32));
  EXPECT_EQ(cache.rasterisations(), 0);
  auto a = cache.get("images/Dot", 100, 50);
  EXPECT_EQ(a->name(), "images/Dot");
  EXPECT_EQ(cache.get("images/Dot", 100.3f, 49.8f), a);  // the same whole pixels
  EXPECT_EQ(cache.rasterisations(), 1);
  auto big = cache.get("images/Dot", 400, 200);
  EXPECT_NE(big, a);
  EXPECT_EQ(big->width(), 400);
  EXPECT_EQ(big->height(), 200);
  EXPECT_EQ(cache.rasterisations(), 2);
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

TEST_F(PictureCacheTest, SizesComeFromTheFilesHeaderAsTheRasteriserReadsIt) {
  SurfaceRenderer renderer(64, 64);
  PictureCache cache(renderer);
  const struct {
    const char* picture;
    std::pair<int, int> size;
    int rasterised;  // to learn it
  } cases[] = {
      {"images/Box", {31, 12}, 0},   // the view box, rounded up
      {"images/Wide", {40, 20}, 1},  // percentages: only the rasteriser knows
      {"images/Flat", {20, 10}, 0},  // a PNG's header
  };
  for (const auto& c : cases) {
    const int before = cache.rasterisations();
    EXPECT_EQ(cache.natural_size(c.picture), c.size) << c.picture;
    EXPECT_LE(cache.rasterisations() - before, c.rasterised) << c.picture;
  }
}

// Every packaged picture: the size read from the file is the one the rasteriser gives it.
TEST(PackagedPictures, HeaderSizesMatchTheRasterisedOnes) {
  Resources::set_assets_dir({});
  SurfaceRenderer renderer(64, 64);
  PictureCache cache(renderer);
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(Resources::assets_dir() / "images")) {
    const fs::path file = entry.path();
    if (file.extension() != ".svg" && file.extension() != ".png") continue;
    const std::string picture = "images/" + file.stem().string();
    SDL_Surface* own = IMG_Load(file.string().c_str());
    ASSERT_NE(own, nullptr) << file;
    EXPECT_EQ(cache.natural_size(picture), std::make_pair(own->w, own->h)) << picture;
    SDL_FreeSurface(own);
    ++checked;
  }
  EXPECT_GT(checked, 0);
  EXPECT_EQ(cache.rasterisations(), 0);
}

// The atlas: a picture found there at the size asked for, made from the same SVG, is taken
// from its page; anything else is rasterised as without one.
TEST_F(PictureCacheTest, PicturesComeFromTheAtlasWhenItHoldsThemAsTheyAre) {
  fs::create_directories(dir_ / "atlas");
  // A page of blue, so that a picture taken from it shows where it came from.
  SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 0, 0, 255, 255));
  ASSERT_EQ(IMG_SavePNG(page, (dir_ / "atlas" / "atlas-0.png").string().c_str()), 0);
  SDL_FreeSurface(page);
  std::ifstream svg(dir_ / "images" / "Dot.svg", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx",
                static_cast<unsigned long long>(PictureCache::content_hash(bytes)));
  std::ofstream(dir_ / "atlas" / "atlas.txt")
      << "# a comment\n"
      << "images/Dot 40 20 0 4 2 40 20 " << hash << "\n"
      << "images/Dot 30 30 0 0 0 30 15 " << hash << "\n"    // the SVG's shape, in 30 x 30
      << "images/Dot 20 10 0 0 0 20 10 0123456789abcdef\n"  // made from another Dot
      << "images/Dot 50 25 0 40 20 50 25 " << hash << "\n"  // beyond the page's edge
      << "images/Dot 12 6 1 0 0 12 6 " << hash << "\n"      // on a page that is not there
      << "images/Dot twelve\n";
  test_support::expect_error("Picture atlas: 1 lines that do not read");
  test_support::expect_error("Picture atlas page could not be read: atlas/atlas-1");

  SurfaceRenderer renderer(64, 64);
  PictureCache cache(renderer);
  // Drawn one to one at the top left: whether the pixel at (x, y) is the page's blue.
  auto blue_at = [&](const std::shared_ptr<Texture>& t, int x, int y) {
    renderer.clear(Color{0, 0, 0, 255});
    DrawQuad quad;
    quad.width = static_cast<float>(t->width());
    quad.height = static_cast<float>(t->height());
    quad.center_x = quad.width / 2;
    quad.center_y = quad.height / 2;
    renderer.draw(*t, quad);
    SDL_Surface* s = renderer.surface();
    Uint8 r, g, b, a;
    SDL_GetRGBA(reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x],
                s->format, &r, &g, &b, &a);
    return r == 0 && g == 0 && b == 255;
  };
  auto taken = cache.get("images/Dot", 40, 20);
  EXPECT_EQ(cache.atlas_pictures(), 1);
  EXPECT_EQ(taken->width(), 40);
  EXPECT_TRUE(blue_at(taken, 35, 5));  // the page's pixels, not the orange dot's
  auto shaped = cache.get("images/Dot", 30, 30);
  EXPECT_EQ(cache.atlas_pictures(), 2);
  EXPECT_EQ(shaped->height(), 15);
  for (auto [w, h] : {std::pair{20, 10}, std::pair{50, 25}, std::pair{12, 6}, std::pair{64, 32}}) {
    auto t = cache.get("images/Dot", static_cast<float>(w), static_cast<float>(h));
    EXPECT_FALSE(blue_at(t, w - 2, 1)) << w;  // rasterised: transparent in that corner
  }
  EXPECT_EQ(cache.atlas_pictures(), 2);
  EXPECT_EQ(cache.rasterisations(), 6);
}

// Nobody sees a headless run's pixels: pictures keep their names and sizes, unrasterised.
TEST_F(PictureCacheTest, HeadlessRunsRasteriseNothing) {
  HeadlessRenderer renderer;
  PictureCache cache(renderer);
  auto dot = cache.get("images/Dot", 100, 50);
  EXPECT_EQ(dot->name(), "images/Dot");
  EXPECT_EQ(std::make_pair(dot->width(), dot->height()), std::make_pair(100, 50));
  auto flat = cache.get("images/Flat", 300, 300);
  EXPECT_EQ(std::make_pair(flat->width(), flat->height()), std::make_pair(20, 10));
  EXPECT_EQ(cache.rasterisations(), 0);
}

TEST_F(PictureCacheTest, MissingOrBrokenPicturesAreReportedOnceAndDrawnAsPlaceholders) {
  SurfaceRenderer renderer(64, 64);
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
