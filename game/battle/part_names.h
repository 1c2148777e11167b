#pragma once

#include <string>
#include <string_view>

namespace game {

// Names given by assembly: a part object is ship + "_" + cell code + "_" + y + "-" + x, a
// shot is ship + "Fire_" + strength.
inline std::string part_object_name(std::string_view ship, std::string_view cell, int y, int x) {
  return std::string(ship) + "_" + std::string(cell) + "_" + std::to_string(y) + "-" +
         std::to_string(x);
}

inline std::string shot_name(std::string_view ship, int strength) {
  return std::string(ship) + "Fire_" + std::to_string(strength);
}

}  // namespace game
