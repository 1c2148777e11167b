/*
 * Builds a fixed, fully armed ship for benchmarks by copying a table of part codes into a fresh
 * grid.
 */
#include "bench/strong_ship.h"

#include <string>

#include "game/rules/global_variables.h"
#include "game/rules/ship_grid.h"

namespace bench {

game::ShipGrid full_strong_ship() {
  const char* rows[5][5] = {{"A4^", "B3^", "A3^", "B3^", "A4^"},
                            {"A3^", "E2^", "B2^", "E1^", "A3^"},
                            {"B4^", "H0^", "o0^", "H0^", "B4^"},
                            {"A3^", "C1^", "E0^", "C1^", "A3^"},
                            {"D1^", "A4^", "B2^", "A4^", "D1^"}};
  game::ShipGrid grid(game::GlobalVariables::ShipMaxSizeY, game::GlobalVariables::ShipMaxSizeX,
                      std::string(game::kEmptyCell));
  // The table is read row first, as grid(y, x) is, and its size is fixed, so both ship sizes must
  // be at least 5.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
      grid(y, x) = rows[y][x];
  return grid;
}

}  // namespace bench
