#pragma once

#include "engine/render/renderer.h"

struct SDL_Renderer;

namespace engine {

// Draws with an SDL renderer: the window's own, or a software one over a surface.
class SdlRenderer : public Renderer {
 public:
  // Does not take ownership of the SDL renderer.
  explicit SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  int output_width() const override;
  int output_height() const override;
  std::shared_ptr<Texture> create_texture(SDL_Surface* surface, std::string name) override;
  void clear(Color color) override;
  void draw(const Texture& texture, const DrawQuad& quad) override;
  void fill(const PixelRect& rect, Color color) override;
  void set_clip(std::optional<PixelRect> clip) override;
  void present() override;
  SDL_Surface* read_pixels() override;

  SDL_Renderer* sdl() const { return renderer_; }

 protected:
  SDL_Renderer* renderer_;
  // Textures may outlive the renderer (a text's cached picture in a scene torn down later);
  // they free themselves only while it lives, since SDL frees them with it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A software renderer drawing into its own surface: pixels without a window, for tests
// and benchmarks.
class SurfaceRenderer : public SdlRenderer {
 public:
  SurfaceRenderer(int width, int height);
  ~SurfaceRenderer() override;

  SDL_Surface* surface() const { return surface_; }
  void present() override {}

 private:
  SDL_Surface* surface_;
};

}  // namespace engine
