#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace game {

// Ship assembly without a scene: which cells are visited and where a part sits.

// Rows and columns visited for a ship: the player's 5 x 5 for "Player", 10 x 10 otherwise.
int ship_rows(std::string_view ship_name);
int ship_cols(std::string_view ship_name);

// A part's place relative to its base, in the root's own units: one cell per column to the
// right, one cell per row up (grid rows count downwards).
engine::Vec2 part_offset(int y, int x, int base_y, int base_x, float cell_width, float cell_height);

// Whether a grid cell holds a part: text that is not the empty cell.
bool cell_holds_part(std::string_view cell);

}  // namespace game
