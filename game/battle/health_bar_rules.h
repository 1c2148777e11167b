#pragma once

namespace game {

// The horizontal scale of a health bar's fill: the remaining share of the full points times
// the bar's full size. A part at 0 or below shows an empty bar, never a negative width, and
// a part without full points (nothing to measure against) shows none.
float health_bar_fill(int current, int full, float size);

}  // namespace game
