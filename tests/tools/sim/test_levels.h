#pragma once

#include <string>

namespace game::sim::test_levels {

// An enemy of blocks around its base: nothing on it shoots.
inline constexpr const char* kUnarmedEnemy =
    ",,,,,,,,,\n,,,,,,,,,\n,,,,,,,,,\n,,,,,,,,,\n,,,,D0^,,,,,\n"
    ",,,D0^,D0^,D0^,,,,\n,,,D0^,O0^,D0^,,,,\n,,,,,,,,,\n,,,,,,,,,\n,,,,,,,,,\n";

// An enemy of blocks only, too many to break before a short fight is cut off.
inline std::string wall_of_blocks() {
  std::string wall;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool part = x >= 1 && x <= 7 && y >= 1 && y <= 8;
      wall += (y == 6 && x == 4) ? "O0^" : part ? "D0^" : "";
      wall += x < 9 ? "," : "\n";
    }
  }
  return wall;
}

}  // namespace game::sim::test_levels
