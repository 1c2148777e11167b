#pragma once

#include "engine/render/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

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

  // Turned pictures on a software renderer (no GPU): each is turned once per angle step, at
  // the size it is drawn, and then copied pixel for pixel. Bytes held, and pictures made.
  static constexpr int kTurnSteps = 64;
  static constexpr size_t kTurnCacheBytes = 16u << 20;
  static constexpr int kTurnMaxSide = 256;
  size_t turned_bytes() const;
  long turned_made() const;

 protected:
  // Frees the turned pictures; called while the SDL renderer still lives.
  void drop_turned();

  SDL_Renderer* renderer_;
  // Textures may outlive the renderer (a text's cached picture in a scene torn down later);
  // they free themselves only while it lives, since SDL frees them with it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 public:
  class TurnCache;

 private:
  // `blend` is an SDL_BlendMode: SDL_BLENDMODE_BLEND, or SDL_BLENDMODE_ADD for a flash.
  void draw_blended(const Texture& texture, SDL_Texture* t, const DrawQuad& quad, int blend);
  bool draw_turned(const Texture& texture, SDL_Texture* source, const DrawQuad& quad, int blend);
  // A turned picture too large for the turns kept, as two textured triangles (software only).
  bool draw_as_triangles(SDL_Texture* t, const DrawQuad& quad);
  std::shared_ptr<TurnCache> turned_;
  int software_ = -1;  // unknown until the first turned draw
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
