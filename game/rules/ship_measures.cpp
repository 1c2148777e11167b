#include <cmath>

#include "game/rules/global_variables.h"
#include "game/rules/ship_grid.h"

namespace game {

// Single precision throughout: the figures shown to the player are the float results.
float GlobalVariables::Get_ship_power(const std::vector<std::string>& parts) {
  float sum = 0.0f;
  for (const std::string& code : parts) {
    const std::string type = code.substr(0, 1);
    const int level = parse_level_digit(code);
    const int shots = getFireShots(type, level);
    if (shots < 1) continue;
    const int strength = getFireStrength(type, level);
    const float speed = getFireSpeed(type, level);
    sum = sum + static_cast<float>(shots * strength) / (8.0f / speed);
  }
  // nearbyint rounds ties to even in the default rounding mode: 312.5 -> 312, 37.5 -> 38.
  return std::nearbyint(sum * 10.0f) / 10.0f;
}

float GlobalVariables::Get_ship_defence(const std::vector<std::string>& parts) {
  float sum = 0.0f;
  for (const std::string& code : parts) {
    const std::string type = code.substr(0, 1);
    const int level = parse_level_digit(code);
    sum += static_cast<float>(getPartDefence(type, level) + getPartActiveDefence(type, level));
  }
  return sum;
}

}  // namespace game
