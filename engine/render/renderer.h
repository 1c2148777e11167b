#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

struct SDL_Surface;

namespace engine {

// A rectangle in output pixels: origin top left, y down, as the window shows it.
struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// One textured quad in output pixels, rotated about its centre (degrees, clockwise on screen).
struct DrawQuad {
  float center_x = 0, center_y = 0;
  float width = 0, height = 0;
  float angle = 0;
  bool flip_x = false, flip_y = false;
  Color color = Color::white();
  // Added onto what lies below (a flash of light) instead of drawn over it.
  bool additive = false;
};

// What drawing needs of a back end. The SDL one draws into a window or a surface; the
// headless one only records what would have been drawn.
class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual int output_width() const = 0;
  virtual int output_height() const = 0;

  // Takes a copy of the surface's pixels; the caller still owns the surface.
  virtual std::shared_ptr<Texture> create_texture(SDL_Surface* surface, std::string name) = 0;

  virtual void clear(Color color) = 0;
  virtual void draw(const Texture& texture, const DrawQuad& quad) = 0;
  virtual void fill(const PixelRect& rect, Color color) = 0;
  // Restricts drawing to the rectangle; nullopt draws everywhere again.
  virtual void set_clip(std::optional<PixelRect> clip) = 0;
  virtual void present() = 0;

  // Whether drawn pixels are kept or shown anywhere; when not (the recording renderer of
  // headless runs), pictures are not rasterised at all.
  virtual bool keeps_pixels() const { return true; }

  // The pixels of the last frame drawn, as a new surface the caller frees; null when the
  // back end keeps no pixels.
  virtual SDL_Surface* read_pixels() { return nullptr; }
};

}  // namespace engine
