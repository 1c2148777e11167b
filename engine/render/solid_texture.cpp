/*
 * Fills a 4 by 4 RGBA surface with the colour, alpha included, has the renderer make a texture of
 * it and frees the surface.
 */
#include "engine/render/solid_texture.h"

#include <SDL2/SDL.h>

namespace engine {

std::shared_ptr<Texture> solid_texture(Renderer& renderer, Color color, std::string name) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, color.r, color.g, color.b, color.a));
  auto texture = renderer.create_texture(s, std::move(name));
  SDL_FreeSurface(s);
  return texture;
}

}  // namespace engine
