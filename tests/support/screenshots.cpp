/*
 * Loads a PNG through SDL_image, counts the colours on a coarse grid of its pixels and turns the
 * counts into gtest expectations. Sampling reports a failure in its result, and the expectation
 * function makes it fail the test.
 */
#include "tests/support/screenshots.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace test_support {

std::string screenshot_dir() {
  const char* dir = std::getenv("GRIDFLEET_SCREENSHOT_DIR");
  return dir ? dir : "";
}

PictureSample sample_picture(const std::string& path) {
  PictureSample result;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    result.error = "cannot read " + path + ": " + IMG_GetError();
    return result;
  }
  // Whatever format the PNG has, this gives four bytes a pixel, which the x * 4 offset and the
  // 4-byte copy below rely on.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) {
    result.error = "cannot convert " + path + ": " + SDL_GetError();
    return result;
  }
  std::unordered_map<uint32_t, int> counts;
  for (int y = 0; y < s->h; y += 8) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    for (int x = 0; x < s->w; x += 8) {
      uint32_t px;
      std::memcpy(&px, row + static_cast<size_t>(x) * 4, 4);
      ++counts[px];
      ++result.samples;
    }
  }
  result.read = true;
  result.width = s->w;
  result.height = s->h;
  result.colours = counts.size();
  for (const auto& entry : counts)
    result.most_common = std::max(result.most_common, entry.second);
  SDL_FreeSurface(s);
  return result;
}

void expect_portrait_picture(const std::string& path, size_t min_colours, double max_one_colour) {
  const PictureSample p = sample_picture(path);
  // A failed assert returns from this function only; the calling test runs on.
  ASSERT_TRUE(p.read) << p.error;
  // The 16 forgives one pixel of width: at height 1920 the bound is 17264, so width 1079 passes
  // and 1078 (17248) fails.
  EXPECT_GE(p.width * 16, p.height * 9 - 16) << path << " is not portrait 9:16";
  EXPECT_GT(p.colours, min_colours) << path;
  EXPECT_LE(p.most_common, max_one_colour * p.samples) << path << " is mostly one colour";
}

}  // namespace test_support
