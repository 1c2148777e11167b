#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/picture_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/render/viewport.h"

namespace engine {

class Object;
class Scene;
class Particles;
struct Particle;

// Draws a scene through its camera into a renderer, in the interface's one walk
// (engine/ui/interface_walk.h) that pointer hits take too: hierarchy order, sorted canvases
// on top, opacity groups applied, scroll views clipping their content; inactive objects,
// hidden images and what is wholly transparent skipped; the picture letterboxed.
class Graphics {
 public:
  explicit Graphics(Renderer& renderer);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // The graphics the running program draws with; null when nothing draws (plain headless).
  static Graphics* current();
  static void set_current(Graphics* graphics);

  Renderer& renderer() { return renderer_; }
  PictureCache& pictures() { return pictures_; }
  TextRenderer& text() { return text_; }
  Viewport viewport() const;

  // How often a flashing picture (Image::flash) is added onto itself at full flash.
  static constexpr int kFlashCopies = 2;

  Color background{12, 14, 28, 255};  // behind the scene
  Color bars{0, 0, 0, 255};           // the letterbox

  // Works out the scene's picture and draws it; present() shows it. A picture the same as
  // the last one is not drawn again when skip_unchanged is on (an idle menu then costs
  // almost nothing); drew() tells whether this one was.
  void draw(Scene& scene);
  void present() {
    if (drew_) renderer_.present();
  }
  bool drew() const { return drew_; }
  // Draw the next picture even if it is unchanged (the window was uncovered or resized).
  void invalidate() { invalidated_ = true; }
  bool skip_unchanged = false;

  // Draws made in the last draw(), pictures and texts alike.
  int draw_count() const { return draw_count_; }

 private:
  struct Pass;
  // One draw of the picture: a texture, or a fill when texture is null.
  struct Command {
    std::shared_ptr<Texture> texture;
    DrawQuad quad;
    PixelRect rect;
    Color color;
    std::optional<PixelRect> clip;
    bool operator==(const Command& o) const;
  };
  void replay();
  void draw_image(Object* object, Pass& pass, float alpha);
  void draw_text(Object* object, Pass& pass, float alpha);
  void draw_particles(Object* object, Pass& pass, float alpha);
  void draw_particle(const Particle& p, const Particles& particles, Pass& pass, float alpha,
                     const PixelRect& clip);

  Renderer& renderer_;
  PictureCache pictures_;
  TextRenderer text_;
  std::shared_ptr<Texture> white_;
  int draw_count_ = 0;
  std::vector<Command> commands_, previous_;
  Viewport previous_view_;
  bool drew_ = false;
  bool invalidated_ = true;
};

}  // namespace engine
