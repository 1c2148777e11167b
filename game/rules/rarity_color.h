#pragma once

#include <cstdint>

namespace game {

// Colour of a rarity, 8 bits per channel.
struct RarityColor {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 255;

  bool operator==(const RarityColor&) const = default;
};

}  // namespace game
