/*
 * Walks from an object up to the root, itself included, and reads the enabled groups on the way:
 * opacities multiply, while one group with its flag off settles a hit or input query.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/object.h"

namespace engine {

float CanvasGroup::alpha_of(const Object* object) {
  float alpha = 1;
  for (const Object* o = object; o; o = o->parent()) {
    // Groups of 0.5 and 0.4 give 0.2.
    if (auto* g = o->get_component<CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
  }
  return alpha;
}

bool CanvasGroup::raycasts_blocked_by(const Object* object) {
  for (const Object* o = object; o; o = o->parent()) {
    if (auto* g = o->get_component<CanvasGroup>(); g && g->enabled() && !g->blocks_raycasts) {
      return false;
    }
  }
  return true;
}

bool CanvasGroup::interactable_at(const Object* object) {
  for (const Object* o = object; o; o = o->parent()) {
    if (auto* g = o->get_component<CanvasGroup>(); g && g->enabled() && !g->interactable) {
      return false;
    }
  }
  return true;
}

}  // namespace engine
