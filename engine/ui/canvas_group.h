#pragma once

#include "engine/core/component.h"

namespace engine {

class Object;

// Opacity for a whole subtree, and whether the subtree catches pointer hits and takes
// input. Nested groups multiply their opacity; any one that blocks nothing lets hits through.
class CanvasGroup : public ComponentOf<CanvasGroup> {
 public:
  float alpha = 1;  // opacity, 0 to 1
  bool blocks_raycasts = true;
  bool interactable = true;

  // Over the object and its parents.
  static float alpha_of(const Object* object);
  static bool raycasts_blocked_by(const Object* object);
  static bool interactable_at(const Object* object);
};

}  // namespace engine
