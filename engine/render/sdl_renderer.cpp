#include "engine/render/sdl_renderer.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

class SdlTexture : public Texture {
 public:
  SdlTexture(SDL_Texture* texture, std::weak_ptr<bool> renderer_alive, std::string name, int w,
             int h)
      : Texture(std::move(name), w, h), texture_(texture), alive_(std::move(renderer_alive)) {}
  ~SdlTexture() override {
    if (!alive_.expired()) SDL_DestroyTexture(texture_);
  }
  SDL_Texture* get() const { return texture_; }

 private:
  SDL_Texture* texture_;
  std::weak_ptr<bool> alive_;
};

}  // namespace

SdlRenderer::~SdlRenderer() {
  alive_.reset();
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
  return std::make_shared<SdlTexture>(texture, alive_, std::move(name), surface->w, surface->h);
}

void SdlRenderer::clear(Color color) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::draw(const Texture& texture, const DrawQuad& quad) {
  SDL_Texture* t = static_cast<const SdlTexture&>(texture).get();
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
  int flip = (quad.flip_x ? SDL_FLIP_HORIZONTAL : 0) | (quad.flip_y ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, t, nullptr, &dst, quad.angle, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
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
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                           surface->pitch) != 0) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

SurfaceRenderer::SurfaceRenderer(int width, int height)
    : SdlRenderer(nullptr),
      surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
  if (!surface_) throw std::runtime_error(SDL_GetError());
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) throw std::runtime_error(SDL_GetError());
}

SurfaceRenderer::~SurfaceRenderer() {
  alive_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

}  // namespace engine
