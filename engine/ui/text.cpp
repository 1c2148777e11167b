/*
 * Renders a text component's picture and keeps it until its key changes.
 */
#include "engine/ui/text.h"

namespace engine {

std::shared_ptr<Texture> Text::texture(TextRenderer& renderer, int pixel_size, int wrap_width) {
  // Alpha is left out, so fading alone reuses the picture; a different renderer serial forces a
  // new one.
  Key key{text, pixel_size, wrap_width, alignment, color.r, color.g, color.b, renderer.serial()};
  if (texture_ && key == key_) return texture_;
  TextAlign align = TextAlign::Center;
  // Only the horizontal half of the alignment matters to the rendered picture.
  switch (alignment) {
    case TextAlignment::UpperLeft:
    case TextAlignment::MiddleLeft:
    case TextAlignment::LowerLeft:
      align = TextAlign::Left;
      break;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight:
      align = TextAlign::Right;
      break;
    default:
      break;
  }
  texture_ = renderer.render(text, pixel_size, wrap_width, align, color);
  key_ = key;
  return texture_;
}

}  // namespace engine
