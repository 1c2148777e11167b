/*
 * Converts between screen pixels and world units with one scale for both axes, reading the Screen
 * size on each call so that results follow a resize.
 */
#include "engine/core/camera.h"

#include "engine/core/screen.h"

namespace engine {

float Camera::half_width() const {
  return half_height * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

float Camera::units_per_pixel() const {
  return half_height / (static_cast<float>(Screen::height()) / 2.0f);
}

Vec2 Camera::screen_to_world(Vec2 screen) const {
  float w2 = static_cast<float>(Screen::width()) / 2.0f;
  float h2 = static_cast<float>(Screen::height()) / 2.0f;
  float u = units_per_pixel();
  // On a 1080 by 1920 screen with half_height 960, u is 1 and pixel (0, 0) lies at position +
  // (-540, 960).
  return position + Vec2{(screen.x - w2) * u, (h2 - screen.y) * u};
}

Vec2 Camera::world_to_screen(Vec2 world) const {
  float w2 = static_cast<float>(Screen::width()) / 2.0f;
  float h2 = static_cast<float>(Screen::height()) / 2.0f;
  float u = units_per_pixel();
  Vec2 d = world - position;
  return {w2 + d.x / u, h2 - d.y / u};
}

}  // namespace engine
