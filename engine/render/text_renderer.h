#pragma once

#include <memory>
#include <string>

#include "engine/render/font_library.h"
#include "engine/render/renderer.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// Lays out and rasterises text in white (drawing tints it), wrapped at a width.
class TextRenderer {
 public:
  explicit TextRenderer(Renderer& renderer) : renderer_(renderer) {}

  // Null for empty text or when no font is available.
  std::shared_ptr<Texture> render(const std::string& content, int pixel_size, int wrap_width,
                                  TextAlign align);
  int rasterisations() const { return rasterisations_; }
  FontLibrary& fonts() { return fonts_; }

 private:
  Renderer& renderer_;
  FontLibrary fonts_;
  int rasterisations_ = 0;
};

}  // namespace engine
