#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/text_renderer.h"

namespace engine {

// Where text sits in its rectangle.
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// Text in DejaVu Sans, wrapped at its rectangle's width. The picture of the text is made
// again only when the content, size, colour, wrap width or alignment changes.
class Text : public ComponentOf<Text> {
 public:
  std::string text;
  int font_size = 40;  // logical pixels
  Color color = Color::white();
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool raycast_target = false;

  Text() = default;
  explicit Text(std::string content, int size = 40, Color c = Color::white(),
                TextAlignment align = TextAlignment::MiddleCenter)
      : text(std::move(content)), font_size(size), color(c), alignment(align) {}
  // The rendered text for this frame; reuses the last one when nothing changed.
  std::shared_ptr<Texture> texture(TextRenderer& renderer, int pixel_size, int wrap_width);

 private:
  struct Key {
    std::string text;
    int pixel_size = 0;
    int wrap = 0;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    uint8_t r = 0, g = 0, b = 0;
    uint64_t renderer = 0;
    bool operator==(const Key&) const = default;
  };
  Key key_;
  std::shared_ptr<Texture> texture_;
};

}  // namespace engine
