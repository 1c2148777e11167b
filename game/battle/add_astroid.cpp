#include "engine/core/log.h"
#include "game/battle/global_functions.h"

namespace game {

// The asteroid the start-up's roll asked for. For now it only says that it was due.
void globalFunctions::add_astroid() {
  engine::Log::info("add_astroid");
}

}  // namespace game
