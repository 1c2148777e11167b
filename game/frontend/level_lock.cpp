/*
 * Copies the parent button's interactable state to the lock on every refresh: a locked level shows
 * the picture and hides Star_1 to Star_3, an open one the reverse.
 */
#include "game/frontend/level_lock.h"

#include <string>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace game {

void LevelLock::refresh() {
  engine::Image* lock = object()->get_component<engine::Image>();
  engine::Object* parent = object()->parent();
  engine::Button* button = parent ? parent->get_component<engine::Button>() : nullptr;
  if (!lock || !button) return;
  const bool locked = !button->interactable();
  // Only the picture is switched; the object stays active.
  lock->set_enabled(locked);
  for (int k = 1; k <= 3; ++k) {
    if (engine::Object* star = parent->find_child("Star_" + std::to_string(k))) {
      star->set_active(!locked);
    }
  }
}

}  // namespace game
