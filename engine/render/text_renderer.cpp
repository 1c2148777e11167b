/*
 * Asks the font library for a font of the pixel size, has SDL_ttf rasterise the wrapped text, and
 * turns the surface into a texture through the renderer.
 */
#include "engine/render/text_renderer.h"

#include <SDL2/SDL_ttf.h>

namespace engine {

std::shared_ptr<Texture> TextRenderer::render(const std::string& content, int pixel_size,
                                              int wrap_width, TextAlign align, Color color) {
  if (content.empty()) return nullptr;
  TTF_Font* font = fonts_.font(pixel_size);
  if (!font) return nullptr;
  // The alignment is kept in the font, so it is set anew before each rasterisation.
  TTF_SetFontWrappedAlign(font, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                : align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                             : TTF_WRAPPED_ALIGN_RIGHT);
  // A wrap width of 0 breaks lines at newlines only.
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
      font, content.c_str(), SDL_Color{color.r, color.g, color.b, 255},
      wrap_width > 0 ? static_cast<Uint32>(wrap_width) : 0);
  if (!s) return nullptr;
  ++rasterisations_;
  auto texture = renderer_.create_texture(s, "text");
  SDL_FreeSurface(s);
  return texture;
}

}  // namespace engine
