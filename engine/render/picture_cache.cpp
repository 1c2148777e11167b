#include "engine/render/picture_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/render/asset_files.h"

namespace engine {

namespace {

bool read_file(const std::string& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

constexpr int kLargest = 2048;
// Exact sizes kept per picture before it is rasterised in steps only.
constexpr int kExactSizes = 6;
constexpr int kSteps[] = {8,   16,  24,  32,  48,  64,  96,   128,  160,  192,
                          256, 320, 384, 512, 640, 768, 1024, 1280, 1536, 2048};

// The picture in the file's bytes, an SVG at w x h (its own size when 0); null when it does
// not read. SDL cannot open an empty block of memory, so an empty file is caught here.
SDL_Surface* load(const std::string& bytes, bool svg, int w, int h) {
  if (bytes.empty()) {
    SDL_SetError("the file is empty");
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = !svg    ? IMG_LoadPNG_RW(rw)
                   : w > 0 ? IMG_LoadSizedSVG_RW(rw, w, h)
                           : IMG_LoadSVG_RW(rw);
  SDL_RWclose(rw);
  return s;
}

}  // namespace

PictureCache::PictureCache(Renderer& renderer, Resolver resolver)
    : renderer_(renderer), resolver_(std::move(resolver)) {
  if (!resolver_) resolver_ = &asset_file;
}

PictureCache::~PictureCache() = default;

int PictureCache::size_step(float pixels) {
  for (int step : kSteps) {
    if (pixels <= static_cast<float>(step)) return step;
  }
  return kSteps[std::size(kSteps) - 1];
}

void PictureCache::clear() {
  textures_.clear();
  sources_.clear();
}

PictureCache::Source& PictureCache::source(const std::string& path) {
  auto it = sources_.find(path);
  if (it != sources_.end()) return it->second;
  Source& src = sources_[path];
  std::string file = resolver_(path, ".svg");
  src.svg = !file.empty();
  if (file.empty()) file = resolver_(path, ".png");
  if (!file.empty() && read_file(file, src.bytes)) {
    src.found = true;
    // The natural size: one rasterisation at the file's own size.
    SDL_Surface* s = load(src.bytes, src.svg, 0, 0);
    if (s) {
      src.natural_w = s->w;
      src.natural_h = s->h;
      SDL_FreeSurface(s);
    } else {
      src.found = false;
      if (reported_.insert(path).second) {
        Log::error("Picture could not be read: " + path + " (" + IMG_GetError() + ")");
      }
    }
  } else if (reported_.insert(path).second) {
    Log::error("Picture not found: " + path);
  }
  return src;
}

bool PictureCache::exists(const std::string& path) {
  return source(path).found;
}

std::pair<int, int> PictureCache::natural_size(const std::string& path) {
  Source& src = source(path);
  return {src.natural_w, src.natural_h};
}

std::shared_ptr<Texture> PictureCache::get(const std::string& path, float width, float height) {
  Source& src = source(path);
  if (!src.found) return placeholder();
  int w = 0, h = 0;
  if (src.svg) {
    // At the exact size it is drawn, so that drawing copies pixels one to one (much quicker in
    // the software renderer, and sharpest); a picture drawn at ever new sizes (a growing bar,
    // a zoom) falls back to a few fixed steps so the cache stays small.
    w = std::clamp(static_cast<int>(std::lround(width)), 1, kLargest);
    h = std::clamp(static_cast<int>(std::lround(height)), 1, kLargest);
    if (!textures_.contains(std::make_tuple(path, w, h)) && src.sizes >= kExactSizes) {
      w = size_step(std::max(width, 1.0f));
      h = size_step(std::max(height, 1.0f));
    }
  }
  auto key = std::make_tuple(path, w, h);
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  auto texture = rasterise(path, src, w, h);
  if (!texture) texture = placeholder();
  ++src.sizes;
  textures_[key] = texture;
  return texture;
}

std::shared_ptr<Texture> PictureCache::rasterise(const std::string& path, Source& src, int w,
                                                 int h) {
  SDL_Surface* s = load(src.bytes, src.svg, w, h);
  if (!s) return nullptr;
  ++rasterisations_;
  auto texture = renderer_.create_texture(s, path);
  SDL_FreeSurface(s);
  return texture;
}

std::shared_ptr<Texture> PictureCache::placeholder() {
  if (placeholder_) return placeholder_;
  // Magenta and black squares: impossible to mistake for real art.
  const int size = 32, cell = 8;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < size; ++x) {
      bool odd = ((x / cell) + (y / cell)) % 2;
      row[x] =
          odd ? SDL_MapRGBA(s->format, 255, 0, 255, 255) : SDL_MapRGBA(s->format, 0, 0, 0, 255);
    }
  }
  placeholder_ = renderer_.create_texture(s, "placeholder");
  SDL_FreeSurface(s);
  return placeholder_;
}

}  // namespace engine
