/*
 * Records each draw and fill together with the clip in force at that moment, in call order, until
 * the next clear.
 */
#include "engine/render/headless_renderer.h"

#include <SDL2/SDL.h>

namespace engine {

std::shared_ptr<Texture> HeadlessRenderer::create_texture(SDL_Surface* surface, std::string name) {
  ++textures_created_;
  // A null surface gives a texture of size 0 x 0.
  return std::make_shared<Texture>(std::move(name), surface ? surface->w : 0,
                                   surface ? surface->h : 0);
}

void HeadlessRenderer::clear(Color) {
  draws_.clear();
  clip_.reset();
}

void HeadlessRenderer::draw(const Texture& texture, const DrawQuad& quad) {
  draws_.push_back({texture.name(), quad, clip_});
}

void HeadlessRenderer::fill(const PixelRect& rect, Color color) {
  DrawQuad quad;
  // A rectangle starts at its corner but a quad is placed by its center: x 10 and w 20 give 20.
  quad.center_x = rect.x + rect.w / 2;
  quad.center_y = rect.y + rect.h / 2;
  quad.width = rect.w;
  quad.height = rect.h;
  quad.color = color;
  draws_.push_back({"fill", quad, clip_});
}

}  // namespace engine
