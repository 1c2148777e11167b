#pragma once

namespace engine {

class Window;

// Reads the window's pending SDL events once per frame: touches and the primary mouse
// button into Input (in screen coordinates, through the letterbox), the wheel into the
// interface's event system, Escape (or a phone's back key) into Input's back key, closing
// the window into Application::quit, F11 or Alt+Enter
// toggling full screen, and size changes into Screen.
class SdlEvents {
 public:
  explicit SdlEvents(Window& window) : window_(window) {}
  void poll();

 private:
  Window& window_;
};

}  // namespace engine
