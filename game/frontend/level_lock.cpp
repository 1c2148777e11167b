#include "game/frontend/level_lock.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace game {

void LevelLock::refresh() {
  engine::Image* lock = object()->get_component<engine::Image>();
  engine::Object* parent = object()->parent();
  engine::Button* button = parent ? parent->get_component<engine::Button>() : nullptr;
  if (lock && button) lock->set_enabled(!button->interactable());
}

}  // namespace game
