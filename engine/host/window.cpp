#include "engine/host/window.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

std::optional<std::string> Window::display_problem() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return std::string("no window can be opened: ") + SDL_GetError();
  const char* current = SDL_GetCurrentVideoDriver();
  const std::string driver = current ? current : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const bool asked_for = asked && !driver.empty() && std::strstr(asked, driver.c_str());
  // A display to open the window on: its connection stays for the window (SDL counts the
  // uses of a subsystem; opening it twice would connect to the display twice, a few tens of
  // milliseconds of the start).
  if ((driver != "offscreen" && driver != "dummy") || asked_for) return std::nullopt;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* display = SDL_getenv(name);
    if (display && *display) return std::string("the display ") + display + " cannot be opened";
  }
  return std::string("no display to open a window on (DISPLAY is not set)");
}

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height,
                                     WindowOptions options) {
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  // Touch and mouse are told apart by the event pump; no synthetic copies of either.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::error(std::string("No window: ") + SDL_GetError());
    return nullptr;
  }
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // No graphics device (no DRM node: a server, a container, a virtual display such as Xvfb):
  // OpenGL would be Mesa's software rasteriser, which takes a tenth of a second to start
  // (its compiler and shaders) and draws this game no quicker than SDL's own software
  // renderer, which draws into the window's shared memory instead. SDL_RENDER_DRIVER in the
  // environment still chooses.
  std::error_code no_device;
  if (!std::filesystem::exists("/dev/dri", no_device)) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
#endif
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(
      title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : 0));
  if (!w->window_) {
    Log::error(std::string("No window: ") + SDL_GetError());
    return nullptr;
  }
  w->sdl_renderer_ = SDL_CreateRenderer(
      w->window_, -1, SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  if (!w->sdl_renderer_) {
    w->sdl_renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!w->sdl_renderer_) {
    Log::error(std::string("No renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(w->sdl_renderer_, &info) == 0) {
    w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::info(std::string("Renderer: ") + info.name + (w->vsync_ ? ", vsync" : ""));
  }
  w->renderer_ = std::make_unique<SdlRenderer>(w->sdl_renderer_);
  return w;
}

Window::~Window() {
  renderer_.reset();
  if (sdl_renderer_) SDL_DestroyRenderer(sdl_renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::toggle_fullscreen() {
  SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

float Window::pixel_density() const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  int ow = renderer_->output_width();
  return ww > 0 ? static_cast<float>(ow) / ww : 1.0f;
}

}  // namespace engine
