#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/font_library.h"
#include "engine/render/renderer.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// Lays out and rasterises text in a colour (opaque; drawing applies opacity), wrapped at a
// width. The colour is part of the picture rather than a tint because untinted copies are
// far quicker in the software renderer.
class TextRenderer {
 public:
  explicit TextRenderer(Renderer& renderer) : renderer_(renderer), serial_(++made_) {}
  // Tells renderers apart over time, where an address could be used again.
  uint64_t serial() const { return serial_; }

  // Null for empty text or when no font is available.
  std::shared_ptr<Texture> render(const std::string& content, int pixel_size, int wrap_width,
                                  TextAlign align, Color color = Color::white());
  int rasterisations() const { return rasterisations_; }
  FontLibrary& fonts() { return fonts_; }

 private:
  Renderer& renderer_;
  FontLibrary fonts_;
  int rasterisations_ = 0;
  uint64_t serial_;
  static inline uint64_t made_ = 0;
};

}  // namespace engine
