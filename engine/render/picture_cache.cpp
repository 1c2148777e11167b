#include "engine/render/picture_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/asset_files.h"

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

// The value of attribute `name` in an element's text (`<svg width="64" ...>`), if present.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // A whole attribute name: after a blank, followed by '=' and a quote.
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    size_t eq = at + name.size();
    while (eq < tag.size() && std::isspace(static_cast<unsigned char>(tag[eq])))
      ++eq;
    if (eq >= tag.size() || tag[eq] != '=') continue;
    size_t q = eq + 1;
    while (q < tag.size() && std::isspace(static_cast<unsigned char>(tag[q])))
      ++q;
    if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) continue;
    const size_t end = tag.find(tag[q], q + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return tag.substr(q + 1, end - q - 1);
  }
  return std::nullopt;
}

// A length in pixels ("64", "64px"); none for other units (percent, em) or no number.
std::optional<float> pixels(std::string_view text) {
  const std::string s(text);
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  if (end == s.c_str()) return std::nullopt;
  const std::string_view unit = std::string_view(s).substr(static_cast<size_t>(end - s.c_str()));
  if (!unit.empty() && unit != "px") return std::nullopt;
  return v;
}

// An SVG's own size from its root element, without rasterising it: width and height, else
// the view box's, rounded up as the rasteriser does. None when the file says it otherwise.
std::optional<std::pair<int, int>> svg_size(std::string_view bytes) {
  const size_t open = bytes.find("<svg");
  if (open == std::string_view::npos) return std::nullopt;
  const size_t close = bytes.find('>', open);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view tag = bytes.substr(open + 4, close - open - 4);
  std::optional<float> w, h;
  if (auto a = attribute(tag, "width")) w = pixels(*a);
  if (auto a = attribute(tag, "height")) h = pixels(*a);
  if (auto box = attribute(tag, "viewBox"); box && (!w || !h)) {
    float v[4];
    std::string rest(*box);
    for (char& c : rest)
      if (c == ',') c = ' ';
    const char* p = rest.c_str();
    for (float& x : v) {
      char* end = nullptr;
      x = std::strtof(p, &end);
      if (end == p) return std::nullopt;
      p = end;
    }
    if (!w) w = v[2];
    if (!h) h = v[3];
  }
  if (!w || !h || !(*w > 0) || !(*h > 0)) return std::nullopt;
  return std::make_pair(static_cast<int>(std::ceil(*w)), static_cast<int>(std::ceil(*h)));
}

// A PNG's size from its header (the IHDR chunk comes first).
std::optional<std::pair<int, int>> png_size(std::string_view bytes) {
  static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < 24 || bytes.compare(0, 8, reinterpret_cast<const char*>(kSignature), 8) != 0 ||
      bytes.substr(12, 4) != "IHDR")
    return std::nullopt;
  auto word = [&](size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
      v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  const uint32_t w = word(16), h = word(20);
  if (w == 0 || h == 0 || w > (1u << 24) || h > (1u << 24)) return std::nullopt;
  return std::make_pair(static_cast<int>(w), static_cast<int>(h));
}

}  // namespace

PictureCache::PictureCache(Renderer& renderer, Resolver resolver)
    : renderer_(renderer), resolver_(std::move(resolver)) {
  if (!resolver_) resolver_ = &asset_file;
}

PictureCache::~PictureCache() {
  free_atlas_pages();
}

uint64_t PictureCache::content_hash(std::string_view bytes) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string PictureCache::atlas_page(int page) {
  return std::string(kAtlasIndex) + "-" + std::to_string(page);
}

std::vector<PictureCache::Drawn> PictureCache::drawn_svgs() const {
  std::vector<Drawn> out;
  for (const auto& [key, texture] : textures_) {
    const auto& [path, w, h] = key;
    auto it = sources_.find(path);
    if (it != sources_.end() && it->second.svg && it->second.found && w > 0 && h > 0)
      out.push_back({path, w, h});
  }
  return out;
}

void PictureCache::read_atlas_index() {
  atlas_read_ = true;
  const std::string file = resolver_(kAtlasIndex, ".txt");
  std::string text;
  if (file.empty() || !read_file(file, text)) return;  // no atlas: everything is rasterised
  std::istringstream lines(text);
  std::string line;
  int bad = 0;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    std::string path, hash;
    int w = 0, h = 0;
    AtlasEntry e;
    if (!(in >> path >> w >> h >> e.page >> e.x >> e.y >> e.w >> e.h >> hash) || w <= 0 || h <= 0 ||
        w > kLargest || h > kLargest || e.page < 0 || e.x < 0 || e.y < 0 || e.w <= 0 || e.h <= 0 ||
        e.w > kLargest || e.h > kLargest || hash.empty() || hash.size() > 16 ||
        hash.find_first_not_of("0123456789abcdef") != std::string::npos) {
      ++bad;
      continue;
    }
    e.hash = std::strtoull(hash.c_str(), nullptr, 16);
    atlas_[std::make_tuple(path, w, h)] = e;
  }
  if (bad > 0)
    Log::error("Picture atlas: " + std::to_string(bad) + " lines that do not read in " + file);
}

SDL_Surface* PictureCache::atlas_page_surface(int page) {
  auto it = atlas_pages_.find(page);
  if (it != atlas_pages_.end()) return it->second;
  SDL_Surface* surface = nullptr;
  const std::string file = resolver_(atlas_page(page), ".png");
  std::string bytes;
  if (!file.empty() && read_file(file, bytes)) {
    if (SDL_Surface* loaded = load(bytes, false, 0, 0)) {
      // The pixels as the SVG rasteriser makes them.
      surface = loaded->format->format == SDL_PIXELFORMAT_RGBA32
                    ? loaded
                    : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      if (surface != loaded) SDL_FreeSurface(loaded);
    }
  }
  if (!surface)
    Log::error("Picture atlas page could not be read: " + atlas_page(page) + " (" +
               (file.empty() ? std::string("not found") : std::string(IMG_GetError())) + ")");
  atlas_pages_[page] = surface;
  return surface;
}

void PictureCache::free_atlas_pages() {
  for (auto& [page, surface] : atlas_pages_)
    if (surface) SDL_FreeSurface(surface);
  atlas_pages_.clear();
}

std::shared_ptr<Texture> PictureCache::take_from_atlas(const std::string& path, const Source& src,
                                                       int w, int h) {
  if (!atlas_read_) read_atlas_index();
  auto it = atlas_.find(std::make_tuple(path, w, h));
  if (it == atlas_.end()) return nullptr;
  const AtlasEntry& e = it->second;
  // Made from another version of the picture: it is rasterised afresh.
  if (e.hash != src.hash) return nullptr;
  SDL_Surface* page = atlas_page_surface(e.page);
  // (The SVG keeps its shape: the picture is its own size, within the size asked for.)
  if (!page || e.x > page->w - e.w || e.y > page->h - e.h) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, e.w, e.h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  for (int y = 0; y < e.h; ++y)
    std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch,
                static_cast<const Uint8*>(page->pixels) + (e.y + y) * page->pitch + e.x * 4,
                static_cast<size_t>(e.w) * 4);
  ++rasterisations_;
  ++from_atlas_;
  auto texture = renderer_.create_texture(s, path);
  SDL_FreeSurface(s);
  return texture;
}

int PictureCache::size_step(float pixels) {
  for (int step : kSteps) {
    if (pixels <= static_cast<float>(step)) return step;
  }
  return kSteps[std::size(kSteps) - 1];
}

void PictureCache::clear() {
  textures_.clear();
  sources_.clear();
  free_atlas_pages();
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
    // The natural size from the file's header; only a file that does not say it plainly is
    // rasterised at its own size to learn it (and to find out that it reads at all).
    const auto size = src.svg ? svg_size(src.bytes) : png_size(src.bytes);
    SDL_Surface* s = size ? nullptr : load(src.bytes, src.svg, 0, 0);
    if (size) {
      src.natural_w = size->first;
      src.natural_h = size->second;
    } else if (s) {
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
    if (!textures_.contains(std::tie(path, w, h)) && src.sizes >= kExactSizes) {
      w = size_step(std::max(width, 1.0f));
      h = size_step(std::max(height, 1.0f));
    }
  }
  auto it = textures_.find(std::tie(path, w, h));
  if (it != textures_.end()) return it->second;
  const auto key = std::make_tuple(path, w, h);
  std::shared_ptr<Texture> texture;
  if (!renderer_.keeps_pixels()) {
    // Nobody sees the pixels (a headless run): the texture only carries name and size.
    texture = std::make_shared<Texture>(path, w > 0 ? w : src.natural_w, h > 0 ? h : src.natural_h);
  } else {
    texture = rasterise(path, src, w, h);
    if (!texture) {
      if (reported_.insert(path).second)
        Log::error("Picture could not be read: " + path + " (" + IMG_GetError() + ")");
      src.found = false;
      texture = placeholder();
    }
  }
  ++src.sizes;
  textures_[key] = texture;
  return texture;
}

std::shared_ptr<Texture> PictureCache::rasterise(const std::string& path, Source& src, int w,
                                                 int h) {
  if (src.svg && w > 0 && h > 0) {
    if (!src.hashed) {
      src.hash = content_hash(src.bytes);
      src.hashed = true;
    }
    if (auto texture = take_from_atlas(path, src, w, h)) return texture;
  }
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
