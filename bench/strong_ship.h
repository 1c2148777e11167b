#pragma once

#include "game/rules/grid.h"

namespace bench {

// Every cell of the 5 x 5 grid holds a strong part: octagon fire, miniguns, lasers, laser
// blasts, big anti-lasers, shields of both kinds, healers, the heavy block.
game::ShipGrid full_strong_ship();

}  // namespace bench
