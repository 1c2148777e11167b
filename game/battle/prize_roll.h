#pragma once

#include <string>

namespace engine {
class Object;
}

namespace game {

class globalFunctions;

// The prize roll for an enemy part being destroyed: on a roll within the drop percentage
// of the part's rarity, a prize of its part code is released where the part stands.
void prize_roll(globalFunctions& gf, const engine::Object& part, const std::string& type, int level,
                const std::string& code);

}  // namespace game
