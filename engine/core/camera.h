#pragma once

#include "engine/core/math.h"

namespace engine {

// Orthographic camera of a scene. Screen coordinates are logical pixels with the origin at the
// top-left and y pointing down (as input arrives); world coordinates have y pointing up.
struct Camera {
  Vec2 position;
  // Half the visible height in world units; half the screen height means 1 unit = 1 pixel.
  float half_height = 960;
  // Moves the picture of the world, not its interfaces, by this much (world units): a screen
  // shake. Drawing alone sees it; pointer and touch positions do not move with it.
  Vec2 shake;

  float half_width() const;
  // World units per logical screen pixel.
  float units_per_pixel() const;
  Vec2 screen_to_world(Vec2 screen) const;
  Vec2 world_to_screen(Vec2 world) const;
};

}  // namespace engine
