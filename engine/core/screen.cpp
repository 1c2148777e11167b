/*
 * Holds the logical and window sizes as two independent pairs of process-wide integers, which
 * start at the reference size and change only through the setters.
 */
#include "engine/core/screen.h"

#include <algorithm>

namespace engine {
namespace {
int g_width = Screen::kReferenceWidth;
int g_height = Screen::kReferenceHeight;
int g_window_width = Screen::kReferenceWidth;
int g_window_height = Screen::kReferenceHeight;
}  // namespace

int Screen::width() {
  return g_width;
}
int Screen::height() {
  return g_height;
}
void Screen::set_size(int width, int height) {
  // Each side is clamped to at least 1, so set_size(0, -5) stores 1 x 1 and a division by either
  // side stays defined.
  g_width = std::max(1, width);
  g_height = std::max(1, height);
}
int Screen::window_width() {
  return g_window_width;
}
int Screen::window_height() {
  return g_window_height;
}
void Screen::set_window_size(int width, int height) {
  g_window_width = std::max(1, width);
  g_window_height = std::max(1, height);
}
void Screen::reset() {
  set_size(kReferenceWidth, kReferenceHeight);
  set_window_size(kReferenceWidth, kReferenceHeight);
}

}  // namespace engine
