#include "engine/core/log.h"
#include "game/battle/global_functions.h"

namespace game {

// The win and the loss of a fight. For now they only say that they were reached.
void globalFunctions::NextLevel() {
  engine::Log::info("NextLevel");
}

void globalFunctions::PlayerLost() {
  engine::Log::info("PlayerLost");
}

}  // namespace game
