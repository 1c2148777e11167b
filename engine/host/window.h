#pragma once

#include <memory>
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
