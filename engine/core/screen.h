#pragma once

namespace engine {

// The logical screen the game lays itself out on (reference 1080 x 1920, portrait), and the
// window it is shown in.
class Screen {
 public:
  static int width();
  static int height();
  static void set_size(int width, int height);
  // The window's size in device pixels (the same as the logical size when headless).
  static int window_width();
  static int window_height();
  static void set_window_size(int width, int height);
  static void reset();

  static constexpr int kReferenceWidth = 1080;
  static constexpr int kReferenceHeight = 1920;
};

}  // namespace engine
