/*
 * Reads the fixed step from the physics world's own constant, so the two cannot differ.
 */
#include "engine/core/time.h"

#include "engine/physics/physics_world.h"

namespace engine {

float Time::fixed_delta() {
  return PhysicsWorld::kStep;
}

}  // namespace engine
