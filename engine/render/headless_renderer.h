#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace engine {

// Draws nothing and remembers every draw of the current frame, for tests and for runs
// without a window.
class HeadlessRenderer : public Renderer {
 public:
  struct Draw {
    std::string texture;  // the texture's name
    DrawQuad quad;
    std::optional<PixelRect> clip;
  };

  HeadlessRenderer(int width = 1080, int height = 1920) : width_(width), height_(height) {}

  int output_width() const override { return width_; }
  int output_height() const override { return height_; }
  void resize(int width, int height) {
    width_ = width;
    height_ = height;
  }

  std::shared_ptr<Texture> create_texture(SDL_Surface* surface, std::string name) override;
  void clear(Color color) override;
  void draw(const Texture& texture, const DrawQuad& quad) override;
  void fill(const PixelRect& rect, Color color) override;
  void set_clip(std::optional<PixelRect> clip) override { clip_ = clip; }
  void present() override { ++frames_presented_; }
  bool keeps_pixels() const override { return false; }

  // Draws since the last clear().
  const std::vector<Draw>& draws() const { return draws_; }
  int textures_created() const { return textures_created_; }
  int frames_presented() const { return frames_presented_; }

 private:
  int width_;
  int height_;
  std::optional<PixelRect> clip_;
  std::vector<Draw> draws_;
  int textures_created_ = 0;
  int frames_presented_ = 0;
};

}  // namespace engine
