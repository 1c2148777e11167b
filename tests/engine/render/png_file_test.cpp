/*
 * Writes a surface with write_png at levels 1, 3 and 9, loads each file with SDL_image and
 * compares the pixels, then checks that failures come back as false. Both sides are converted to
 * RGBA32 first, so the memory layout of the source or of the loaded picture does not affect the
 * comparison.
 */
#include "engine/render/png_file.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(PngFile, WhatIsWrittenReadsBackPixelForPixelAtEveryLevel) {
  const fs::path dir = fs::temp_directory_path() / ("gridfleet_png_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Not RGBA in memory, with every channel varying and some transparency.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 21, 32, SDL_PIXELFORMAT_ARGB8888);
  // The casts wrap at 256: at x = 36, y = 20 the blue value 720 is stored as 208. Alpha runs from
  // 255 down to 199, so no pixel is fully transparent.
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
          SDL_MapRGBA(s->format, static_cast<Uint8>(x * 7), static_cast<Uint8>(y * 11),
                      static_cast<Uint8>(x * y), static_cast<Uint8>(255 - x - y));
  SDL_Surface* want = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  for (int level : {1, 3, 9}) {
    const std::string file = (dir / ("p" + std::to_string(level) + ".png")).string();
    std::string why;
    ASSERT_TRUE(write_png(s, file, level, &why)) << why;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << level;
    SDL_Surface* got = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_EQ(got->w, want->w);
    ASSERT_EQ(got->h, want->h);
    // Rows are compared one at a time, each surface with its own pitch, because rows may be
    // padded; 37 * 4 = 148 bytes of each count.
    for (int y = 0; y < want->h; ++y)
      ASSERT_EQ(std::memcmp(static_cast<Uint8*>(got->pixels) + y * got->pitch,
                            static_cast<Uint8*>(want->pixels) + y * want->pitch,
                            static_cast<size_t>(want->w) * 4),
                0)
          << "level " << level << ", row " << y;
    SDL_FreeSurface(got);
    SDL_FreeSurface(loaded);
  }
  // A fresh string, so the text found after the failed write comes from that call.
  std::string why;
  EXPECT_FALSE(write_png(s, (dir / "no such folder" / "p.png").string(), 3, &why));
  EXPECT_FALSE(why.empty());
  // A null surface is refused with false as well.
  EXPECT_FALSE(write_png(nullptr, (dir / "none.png").string(), 3, &why));
  SDL_FreeSurface(want);
  SDL_FreeSurface(s);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
