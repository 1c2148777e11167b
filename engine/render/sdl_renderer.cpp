/*
 * Draws textured quads and fills through an SDL renderer, and keeps turned copies of pictures so
 * that a software renderer need not rotate them at every draw. A draw sets the blend mode, then
 * takes the first way that fits: a straight copy, a cached turn, two triangles or SDL's own
 * rotation. Textures hold weak pointers to the renderer's life flag and to the turn cache, so they
 * may outlive both. The cache has to be emptied before the SDL renderer is destroyed, because its
 * entries are textures of that renderer.
 */
#include "engine/render/sdl_renderer.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <list>
#include <stdexcept>
#include <unordered_map>

namespace engine {

namespace {

// Numbers textures from 1 up. Unlike an address, a number is not reused, so a new texture cannot
// be taken for a dead one whose turns were cached.
std::atomic<uint64_t> g_texture_serial{0};

}  // namespace

// The pictures turned at each angle step, most recently drawn first, within a byte budget.
class SdlRenderer::TurnCache {
 public:
  // Names one turned copy. Colour and blend mode are left out because they are applied when the
  // copy is drawn, so one copy serves them all.
  struct Key {
    uint64_t texture;
    int step, width, height, flip;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      uint64_t h = k.texture * 0x9E3779B97F4A7C15ull;
      h ^= static_cast<uint64_t>(k.step) * 0xBF58476D1CE4E5B9ull;
      // Width and height fill separate halves of the word, so 64 x 32 and 32 x 64 differ.
      // draw_turned lets only positive sizes through, so the casts do not spread a sign bit.
      h ^= (static_cast<uint64_t>(k.width) << 32 | static_cast<uint64_t>(k.height)) *
           0x94D049BB133111EBull;
      return static_cast<size_t>(h ^ static_cast<uint64_t>(k.flip));
    }
  };
  // Width and height here are the bounding size of the turned picture, not the drawn size held in
  // the key. The cache owns the texture and destroys it in erase.
  struct Entry {
    Key key;
    SDL_Texture* texture;
    int width, height;
    size_t bytes;
  };

  // The entry for `key`, now first; null when there is none.
  Entry* find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    // Splicing moves the node without copying it, so the iterators kept in index_ stay valid.
    lru_.splice(lru_.begin(), lru_, it->second);
    return &*it->second;
  }
  // The key must not be in the cache yet: a second entry would take over the index slot of the
  // first. The loop stops at one entry, so the new one survives even when it alone exceeds the
  // budget, and the returned reference holds.
  Entry& add(const Entry& e) {
    lru_.push_front(e);
    index_[e.key] = lru_.begin();
    bytes_ += e.bytes;
    ++made_;
    while (bytes_ > kTurnCacheBytes && lru_.size() > 1)
      erase(std::prev(lru_.end()));
    return lru_.front();
  }
  // Drops the turns of a picture that goes.
  void forget(uint64_t texture) {
    for (auto it = lru_.begin(); it != lru_.end();) {
      // Taken before the erase, which invalidates `it`.
      auto next = std::next(it);
      if (it->key.texture == texture) erase(it);
      it = next;
    }
  }
  void clear() {
    while (!lru_.empty())
      erase(lru_.begin());
  }
  size_t bytes() const { return bytes_; }
  long made() const { return made_; }

 private:
  void erase(std::list<Entry>::iterator it) {
    SDL_DestroyTexture(it->texture);
    bytes_ -= it->bytes;
    // The key lives in the list node, so the index entry has to go before the node does.
    index_.erase(it->key);
    lru_.erase(it);
  }
  std::list<Entry> lru_;
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
  size_t bytes_ = 0;
  // Counts turns over the cache's whole life; eviction and clear do not lower it.
  long made_ = 0;
};

namespace {

class SdlTexture : public Texture {
 public:
  SdlTexture(SDL_Texture* texture, std::weak_ptr<bool> renderer_alive,
             std::weak_ptr<SdlRenderer::TurnCache> turned, std::string name, int w, int h)
      : Texture(std::move(name), w, h),
        texture_(texture),
        alive_(std::move(renderer_alive)),
        turned_(std::move(turned)),
        serial_(++g_texture_serial) {}
  ~SdlTexture() override {
    // Destroying an SDL renderer frees its textures too, so once the flag has expired the handle
    // must not be touched.
    if (alive_.expired()) return;
    if (auto turned = turned_.lock()) turned->forget(serial_);
    SDL_DestroyTexture(texture_);
  }
  SDL_Texture* get() const { return texture_; }
  uint64_t serial() const { return serial_; }

 private:
  SDL_Texture* texture_;
  std::weak_ptr<bool> alive_;
  std::weak_ptr<SdlRenderer::TurnCache> turned_;
  uint64_t serial_;
};

}  // namespace

// Does not destroy renderer_. For a SurfaceRenderer the derived destructor has already emptied the
// cache, so nothing here reaches the SDL renderer it destroyed.
SdlRenderer::~SdlRenderer() {
  drop_turned();
  alive_.reset();
}

void SdlRenderer::drop_turned() {
  // The cache is made with the first texture, so it may still be null here; turned_bytes and
  // turned_made give 0 until then.
  if (turned_) turned_->clear();
}

size_t SdlRenderer::turned_bytes() const {
  return turned_ ? turned_->bytes() : 0;
}

long SdlRenderer::turned_made() const {
  return turned_ ? turned_->made() : 0;
}

int SdlRenderer::output_width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderer::output_height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

std::shared_ptr<Texture> SdlRenderer::create_texture(SDL_Surface* surface, std::string name) {
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Pictures are drawn scaled; linear filtering keeps edges smooth.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  if (!turned_) turned_ = std::make_shared<TurnCache>();
  return std::make_shared<SdlTexture>(texture, alive_, turned_, std::move(name), surface->w,
                                      surface->h);
}

void SdlRenderer::clear(Color color) {
  // Also lifts a clip left by earlier drawing, so what follows is unclipped until set_clip is
  // called again.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::draw(const Texture& texture, const DrawQuad& quad) {
  // The cast is unchecked: the texture must come from create_texture of this class.
  SDL_Texture* t = static_cast<const SdlTexture&>(texture).get();
  if (quad.additive) {
    // Drawn as usual with the texture adding instead of blending, then set back.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
    DrawQuad plain = quad;
    plain.additive = false;
    // The mode is passed on as well as set on the texture, because draw_turned draws a different
    // texture and must give it the same mode.
    draw_blended(texture, t, plain, SDL_BLENDMODE_ADD);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return;
  }
  draw_blended(texture, t, quad, SDL_BLENDMODE_BLEND);
}

// Expects the blend mode to be set on `t` already. Colour and alpha stay on a texture between
// draws, so they are set anew each time.
void SdlRenderer::draw_blended(const Texture& texture, SDL_Texture* t, const DrawQuad& quad,
                               int blend) {
  SDL_SetTextureColorMod(t, quad.color.r, quad.color.g, quad.color.b);
  SDL_SetTextureAlphaMod(t, quad.color.a);
  SDL_FRect dst{quad.center_x - quad.width / 2, quad.center_y - quad.height / 2, quad.width,
                quad.height};
  if (quad.angle == 0 && !quad.flip_x && !quad.flip_y) {
    // A picture made at the size it is drawn is copied pixel for pixel, on whole pixels: the
    // software renderer then blits without scaling, many times quicker, and it is sharpest.
    if (std::fabs(quad.width - texture.width()) < 1 &&
        std::fabs(quad.height - texture.height()) < 1) {
      SDL_Rect exact{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
                     texture.width(), texture.height()};
      SDL_RenderCopy(renderer_, t, nullptr, &exact);
      return;
    }
    SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    return;
  }
  // Has to come before the triangles: it is what settles software_, which the next line tests.
  if (draw_turned(texture, t, quad, blend)) return;
  if (software_ > 0 && draw_as_triangles(t, quad)) return;
  int flip = (quad.flip_x ? SDL_FLIP_HORIZONTAL : 0) | (quad.flip_y ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, t, nullptr, &dst, quad.angle, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

// Draws the picture from a cached copy turned to the nearest angle step. False means that nothing
// was drawn and the caller must use another way.
bool SdlRenderer::draw_turned(const Texture& texture, SDL_Texture* source, const DrawQuad& quad,
                              int blend) {
  // Negative means not asked yet; the answer is then kept as 0 or 1. Target support is needed
  // because the turned copies are rendered into textures.
  if (software_ < 0) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0 && SDL_RenderTargetSupported(renderer_);
  }
  if (!software_ || !turned_) return false;
  const int w = static_cast<int>(std::lround(quad.width));
  const int h = static_cast<int>(std::lround(quad.height));
  // Long pictures (beams) would hold much memory per step: SDL turns those as they come.
  if (w <= 0 || h <= 0 || w > kTurnMaxSide || h > kTurnMaxSide) return false;
  const float step_degrees = 360.0f / kTurnSteps;
  // Were kTurnSteps 72, a step would be 5 degrees: 358 rounds to step 72 and wraps to 0, while -7
  // rounds to -1, which the next line makes 71.
  int step = static_cast<int>(std::lround(quad.angle / step_degrees)) % kTurnSteps;
  if (step < 0) step += kTurnSteps;
  const int flip = (quad.flip_x ? SDL_FLIP_HORIZONTAL : 0) | (quad.flip_y ? SDL_FLIP_VERTICAL : 0);
  if (step == 0 && flip == 0) {
    DrawQuad straight = quad;
    // With the angle at exactly 0, draw_blended takes its straight path and does not call back
    // here.
    straight.angle = 0;
    draw_blended(texture, source, straight, blend);
    return true;
  }
  const TurnCache::Key key{static_cast<const SdlTexture&>(texture).serial(), step, w, h, flip};
  TurnCache::Entry* e = turned_->find(key);
  if (!e) {
    // Turned once into a picture of its bounding size, with straight alpha (no blending into
    // the empty picture), from the picture as it is drawn.
    const float a = static_cast<float>(step) * step_degrees * kDegToRad;
    const float c = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
    // The box around a turned w x h picture. At a quarter turn 64 x 32 becomes 32 x 64; the small
    // subtraction keeps a rounding error in the cosine from making that 33.
    const int bw =
        static_cast<int>(std::ceil(static_cast<float>(w) * c + static_cast<float>(h) * sn - 0.01f));
    const int bh =
        static_cast<int>(std::ceil(static_cast<float>(w) * sn + static_cast<float>(h) * c - 0.01f));
    SDL_Texture* turned =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, bw, bh);
    if (!turned) return false;
    // A turn may be made in the middle of a frame, so target and clip are remembered and put back
    // below. Draw colour and draw blend mode are not: clear and fill set those they need.
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip;
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
    SDL_SetRenderTarget(renderer_, turned);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // The source is turned untinted, as the tint is put on the copy at each draw.
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    // Centred, so that turning about the middle fills the box. For 64 x 32 at a quarter turn it
    // starts at -16, 16 and sticks out sideways until it is turned.
    SDL_FRect inner{static_cast<float>(bw - w) / 2, static_cast<float>(bh - h) / 2,
                    static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyExF(renderer_, source, nullptr, &inner, static_cast<double>(step) * step_degrees,
                      nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureBlendMode(source, static_cast<SDL_BlendMode>(blend));
    SDL_SetRenderTarget(renderer_, before);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(turned, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(turned, SDL_ScaleModeNearest);
    // Counts 4 bytes a pixel, so 32 x 64 costs 8192. Adding may evict older turns, but not this
    // one.
    e = &turned_->add({key, turned, bw, bh, static_cast<size_t>(bw) * static_cast<size_t>(bh) * 4});
  }
  SDL_SetTextureColorMod(e->texture, quad.color.r, quad.color.g, quad.color.b);
  SDL_SetTextureAlphaMod(e->texture, quad.color.a);
  // Whole-pixel position and the copy's own size, so no scaling takes place.
  SDL_Rect exact{static_cast<int>(std::lround(quad.center_x - static_cast<float>(e->width) / 2)),
                 static_cast<int>(std::lround(quad.center_y - static_cast<float>(e->height) / 2)),
                 e->width, e->height};
  if (blend != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(e->texture, SDL_BLENDMODE_ADD);
  SDL_RenderCopy(renderer_, e->texture, nullptr, &exact);
  // Cached copies rest in blend mode, which the next ordinary draw of this one relies on.
  if (blend != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(e->texture, SDL_BLENDMODE_BLEND);
  return true;
}

bool SdlRenderer::draw_as_triangles(SDL_Texture* t, const DrawQuad& quad) {
  // SDL's own turn in software turns the whole bounding square of a picture, a long beam's
  // nearly half a screen, into a new surface at every draw; two textured triangles touch only
  // the pixels the picture covers.
  const float a = quad.angle * kDegToRad;
  const float c = std::cos(a), s = std::sin(a);
  const float hw = quad.width / 2, hh = quad.height / 2;
  const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
  float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
  // Flipping swaps the texture's edges and leaves the corners alone, so the picture is mirrored
  // before it is turned, whatever the angle.
  if (quad.flip_x)
    for (float& x : u)
      x = 1 - x;
  if (quad.flip_y)
    for (float& y : v)
      y = 1 - y;
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    // Clockwise on the screen, whose y points down, as SDL_RenderCopyEx turns.
    const float x = corners[i][0], y = corners[i][1];
    // For a 20 x 10 quad at 90 degrees, the top right corner (10, -5) from the centre lands at (5,
    // 10), the bottom right.
    vertices[i].position = {quad.center_x + x * c - y * s, quad.center_y + x * s + y * c};
    vertices[i].color = {quad.color.r, quad.color.g, quad.color.b, quad.color.a};
    vertices[i].tex_coord = {u[i], v[i]};
  }
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  // The vertices carry the colour; the texture's own modulation would apply it twice.
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  // A failure here sends draw_blended on to SDL's own rotation.
  return SDL_RenderGeometry(renderer_, t, vertices, 4, kIndices, 6) == 0;
}

void SdlRenderer::fill(const PixelRect& rect, Color color) {
  // An opaque fill needs no blending, which the software renderer does pixel by pixel.
  SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderer::set_clip(std::optional<PixelRect> clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{static_cast<int>(SDL_floorf(clip->x)), static_cast<int>(SDL_floorf(clip->y)),
             static_cast<int>(SDL_ceilf(clip->w)), static_cast<int>(SDL_ceilf(clip->h))};
  // An empty or negative size still goes to SDL as a rectangle, because a null one would lift the
  // clip altogether.
  if (r.w <= 0 || r.h <= 0) r = {0, 0, 0, 0};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::present() {
  SDL_RenderPresent(renderer_);
}

SDL_Surface* SdlRenderer::read_pixels() {
  int w = output_width(), h = output_height();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  // SDL converts to RGBA byte order while reading, whatever format the renderer draws in.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                           surface->pitch) != 0) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

// The base starts with a null renderer because the software renderer needs the surface, which
// exists only once the base is built.
SurfaceRenderer::SurfaceRenderer(int width, int height)
    : SdlRenderer(nullptr),
      surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
  if (!surface_) throw std::runtime_error(SDL_GetError());
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) throw std::runtime_error(SDL_GetError());
}

// The order matters: turned copies go while their renderer still exists, then the flag expires so
// that textures still held elsewhere leave SDL alone, and the surface goes last because the
// renderer draws into it.
SurfaceRenderer::~SurfaceRenderer() {
  drop_turned();
  alive_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

}  // namespace engine
