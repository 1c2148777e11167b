#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/sdl_renderer.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
  bool hidden = false;  // never shown (benchmarks drawing through the window's renderer)
  bool vsync = true;    // presenting waits for the display, where the driver offers it
};

// The game's window: portrait, resizable, high-DPI aware, drawn with vsync when the driver
// offers it. The picture keeps its 9:16 shape whatever the window's size.
class Window {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  // Why no window would be seen, or nothing when one can be opened: SDL finds no display
  // (none set, or none that answers) and would draw into memory instead, through its
  // offscreen or dummy driver, unless SDL_VIDEODRIVER asks for that one. With nothing to say
  // it leaves SDL's video open for the window that follows (SDL_Quit closes it).
  static std::optional<std::string> display_problem();
  // Null (with a logged error) when no window can be made.
  static std::unique_ptr<Window> open(const std::string& title, int width = kDefaultWidth,
                                      int height = kDefaultHeight, WindowOptions options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SdlRenderer& renderer() { return *renderer_; }
  SDL_Window* sdl() const { return window_; }
  bool vsync() const { return vsync_; }

  void toggle_fullscreen();
  bool fullscreen() const;
  // Output pixels per window coordinate (2 on a high-DPI screen): events come in window
  // coordinates, drawing happens in output pixels.
  float pixel_density() const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  bool vsync_ = false;
};

}  // namespace engine
