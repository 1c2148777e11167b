// gridfleet-atlas: rasterises the pictures the game's scenes draw, at the sizes they draw them
// in the default window, into the picture atlas (assets/atlas): PNG pages and an index of
// "PATH WIDTH HEIGHT PAGE X Y W H HASH" lines (the size asked for, where on which page the
// picture lies and its own size there, which keeps the SVG's shape; HASH: of the SVG it was
// made from, so that the game never takes a picture from an atlas older than its SVG). The
// SVGs stay the source; the game rasterises whatever the atlas lacks.
//
// The scenes are played headless with a renderer that keeps pixels: the main menu first (its
// pictures on the first page, which is all the game's first frame reads), then the level
// select, the ship editor and the first fight.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/host/window.h"
#include "engine/platform/asset_files.h"
#include "engine/platform/files.h"
#include "engine/render/picture_cache.h"
#include "engine/render/png_file.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/graphics.h"
#include "engine/ui/interface.h"
#include "game/flow/game_scenes.h"
#include "game/rules/global_variables.h"

namespace {

using engine::PictureCache;

void usage() {
  std::printf(
      "usage: gridfleet-atlas [--write [DIR]]\n"
      "  --write [DIR]  write the atlas (atlas.txt, atlas-N.png) into DIR (default: the source\n"
      "                 tree's assets/atlas)\n");
}

// A scene and how many frames of it are drawn.
struct Visit {
  const char* scene;
  int frames;
  int level = 1;
};
constexpr Visit kVisits[] = {{"Main", 30}, {"Levels", 30}, {"ShipEditor", 30}, {"Play", 60}};
// Pages are this wide; a page is as high as its pictures need.
constexpr int kPageWidth = 1024;
constexpr int kGap = 1;

struct Piece {
  PictureCache::Drawn drawn;
  int visit = 0;
  SDL_Surface* pixels = nullptr;  // as the game rasterises it
  std::string hash;
  int page = 0, x = 0, y = 0;
};

// The pictures drawn, in the order of the visits that first drew them.
std::vector<Piece> gather() {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("gridfleet-atlas-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  engine::Files::set_data_dir(data.string());
  game::GlobalVariables::restore_initial_state();
  engine::Random::seed(1);

  const int w = engine::Window::kDefaultWidth, h = engine::Window::kDefaultHeight;
  engine::SurfaceRenderer renderer(w, h);
  engine::Screen::set_window_size(w, h);
  engine::Graphics graphics(renderer);
  std::vector<Piece> pieces;
  std::set<PictureCache::Drawn> seen;
  {
    engine::Runtime runtime;
    game::register_game_scenes(runtime);
    engine::install_interface(runtime, &graphics);
    for (size_t v = 0; v < std::size(kVisits); ++v) {
      game::GlobalVariables::level = kVisits[v].level;
      runtime.load_scene(kVisits[v].scene);
      runtime.run_frames(kVisits[v].frames, 1.0f / 60);
      std::vector<PictureCache::Drawn> drawn = graphics.pictures().drawn_svgs();
      std::sort(drawn.begin(), drawn.end());
      for (const auto& d : drawn)
        if (seen.insert(d).second) {
          Piece piece;
          piece.drawn = d;
          piece.visit = static_cast<int>(v);
          pieces.push_back(piece);
        }
    }
    engine::install_interface(runtime, nullptr);
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  engine::Files::set_data_dir("");
  return pieces;
}

// Shelves, tallest first, a page per visit (or more where one does not hold them).
int pack(std::vector<Piece>& pieces) {
  std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
    if (a.visit != b.visit) return a.visit < b.visit;
    return a.pixels->h > b.pixels->h;
  });
  constexpr int kTallest = 4096;
  int page = -1, x = 0, y = 0, shelf = 0, visit = -1;
  for (Piece& p : pieces) {
    const int pw = p.pixels->w + kGap, ph = p.pixels->h + kGap;
    if (p.visit != visit) {
      visit = p.visit;
      ++page;
      x = y = shelf = 0;
    }
    if (x + pw > kPageWidth) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    if (y + ph > kTallest) {
      ++page;
      x = y = shelf = 0;
    }
    p.page = page;
    p.x = x;
    p.y = y;
    x += pw;
    shelf = std::max(shelf, ph);
  }
  return page + 1;
}

std::string read_bytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Rasterises every piece as the game does; false for one that does not read.
bool rasterise(std::vector<Piece>& pieces) {
  bool ok = true;
  for (Piece& p : pieces) {
    const std::string bytes = read_bytes(engine::asset_file(p.drawn.path, ".svg"));
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    p.pixels = rw ? IMG_LoadSizedSVG_RW(rw, p.drawn.width, p.drawn.height) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!p.pixels || p.pixels->format->format != SDL_PIXELFORMAT_RGBA32 ||
        p.pixels->w > kPageWidth) {
      std::fprintf(stderr, "gridfleet-atlas: %s does not rasterise at %d x %d\n",
                   p.drawn.path.c_str(), p.drawn.width, p.drawn.height);
      ok = false;
      continue;
    }
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(PictureCache::content_hash(bytes)));
    p.hash = hash;
  }
  return ok;
}

int write_atlas(const std::filesystem::path& dir) {
  std::vector<Piece> pieces = gather();
  int problems = rasterise(pieces) ? 0 : 1;
  std::erase_if(pieces, [](const Piece& p) { return !p.pixels || p.hash.empty(); });
  const int pages = pack(pieces);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().filename().string().rfind("atlas", 0) == 0)
      std::filesystem::remove(entry.path(), ec);

  std::ostringstream index;
  index << "# Pictures rasterised by gridfleet-atlas at the sizes the scenes draw them in the\n"
           "# default window: PATH WIDTH HEIGHT (as asked for) PAGE X Y W H (where, and its own\n"
           "# size) HASH (of the SVG it was made from).\n";
  for (int page = 0; page < pages; ++page) {
    int height = 1;
    for (const Piece& p : pieces)
      if (p.page == page) height = std::max(height, p.y + p.pixels->h);
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, kPageWidth, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(sheet, nullptr, 0);
    for (const Piece& p : pieces) {
      if (p.page != page) continue;
      const SDL_Surface* s = p.pixels;
      for (int y = 0; y < s->h; ++y)
        std::memcpy(static_cast<Uint8*>(sheet->pixels) + (p.y + y) * sheet->pitch + p.x * 4,
                    static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(s->w) * 4);
      index << p.drawn.path << ' ' << p.drawn.width << ' ' << p.drawn.height << ' ' << page << ' '
            << p.x << ' ' << p.y << ' ' << s->w << ' ' << s->h << ' ' << p.hash << '\n';
    }
    const std::filesystem::path png = dir / ("atlas-" + std::to_string(page) + ".png");
    // Unfiltered and lightly compressed: the quickest pages to read at start.
    if (std::string why; !engine::write_png(sheet, png.string(), 1, &why)) {
      std::fprintf(stderr, "gridfleet-atlas: %s: %s\n", png.string().c_str(), why.c_str());
      ++problems;
    }
    SDL_FreeSurface(sheet);
  }
  for (Piece& p : pieces)
    SDL_FreeSurface(p.pixels);
  std::ofstream(dir / "atlas.txt", std::ios::binary) << index.str();
  std::printf("gridfleet-atlas: %zu pictures on %d pages in %s\n", pieces.size(), pages,
              dir.string().c_str());
  return problems == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path dir = std::filesystem::path(GRIDFLEET_SOURCE_DIR) / "assets" / "atlas";
  if (argc < 2 || std::strcmp(argv[1], "--write") != 0 || argc > 3) {
    usage();
    return 2;
  }
  if (argc == 3) dir = argv[2];
  engine::Log::set_quiet(true);
  return write_atlas(dir);
}
