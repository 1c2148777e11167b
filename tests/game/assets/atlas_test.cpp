// The packaged picture atlas holds, for every picture it lists, exactly what the game would
// rasterise from today's SVG at that size: an SVG changed since the atlas was made fails
// here (write it again with build/gridfleet-atlas --write).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "engine/platform/resources.h"
#include "engine/render/picture_cache.h"

namespace {

namespace fs = std::filesystem;
using engine::PictureCache;

// Binary mode keeps the bytes as they are on disk, which the hash depends on. A file that cannot
// be opened gives an empty string, so without an index nothing is checked and the last expectation
// fails.
std::string read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PackagedAtlas, EveryPictureIsWhatItsSvgRasterisesTo) {
  engine::Resources::set_assets_dir({});
  const fs::path assets = engine::Resources::assets_dir();
  std::istringstream index(read_bytes(assets / "atlas" / "atlas.txt"));
  std::map<int, SDL_Surface*> pages;
  int checked = 0;
  std::string line;
  while (std::getline(index, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    std::string path, hash;
    int w = 0, h = 0, page = 0, x = 0, y = 0, pw = 0, ph = 0;
    // The fields are split at blanks, so a path must not contain one. w and h are the size asked
    // of the rasteriser, pw and ph the size it has to come out at.
    ASSERT_TRUE(in >> path >> w >> h >> page >> x >> y >> pw >> ph >> hash) << line;
    const std::string svg = read_bytes(assets / (path + ".svg"));
    // Sixteen hex digits and the terminator. Leading zeros are kept because the hash is compared
    // as text: 0xab is 00000000000000ab.
    char own[17];
    std::snprintf(own, sizeof own, "%016llx",
                  static_cast<unsigned long long>(PictureCache::content_hash(svg)));
    EXPECT_EQ(hash, own) << path << " changed since the atlas was made";
    // A page is decoded when a line first names it, then kept for later lines. The conversion
    // gives the four bytes per pixel that the comparison counts on.
    if (!pages.contains(page)) {
      const fs::path png = assets / (PictureCache::atlas_page(page) + ".png");
      SDL_Surface* loaded = IMG_Load(png.string().c_str());
      ASSERT_NE(loaded, nullptr) << png;
      pages[page] = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
    SDL_Surface* sheet = pages[page];
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* made = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    ASSERT_NE(made, nullptr) << path;
    EXPECT_EQ(made->w, pw) << line;
    EXPECT_EQ(made->h, ph) << line;
    // These stop the test, since the comparison below would otherwise read past the page's right
    // or bottom edge.
    ASSERT_LE(x + made->w, sheet->w) << line;
    ASSERT_LE(y + made->h, sheet->h) << line;
    bool same = true;
    // Compared row by row because the two surfaces have different pitches. With x = 10 and y = 20,
    // row 3 of the picture starts 40 bytes into row 23 of the page.
    for (int row = 0; row < made->h && same; ++row)
      same =
          std::memcmp(static_cast<const Uint8*>(made->pixels) + row * made->pitch,
                      static_cast<const Uint8*>(sheet->pixels) + (y + row) * sheet->pitch + x * 4,
                      static_cast<size_t>(made->w) * 4) == 0;
    EXPECT_TRUE(same) << line;
    SDL_FreeSurface(made);
    ++checked;
  }
  for (auto& [n, s] : pages)
    SDL_FreeSurface(s);
  EXPECT_GT(checked, 0);
}

}  // namespace
