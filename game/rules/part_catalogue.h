#pragma once

#include <string>

#include "game/rules/ship_parts_class.h"

namespace game {

// The catalogue of every part type in its traversal order, made from the part table, with
// the rarity texts given (the game passes its own C, R and E).
ShipPartsMap build_part_catalogue(const std::string& common, const std::string& rare,
                                  const std::string& epic);

}  // namespace game
