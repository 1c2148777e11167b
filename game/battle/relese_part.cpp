#include "engine/core/log.h"
#include "game/battle/global_functions.h"

namespace game {

// A prize dropped by a destroyed part. For now it only says which.
void globalFunctions::relese_part(const std::string& name, engine::Vec2 position,
                                  const std::string& code) {
  (void)position;
  engine::Log::info("relese_part " + name + " " + code);
}

}  // namespace game
