#pragma once

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace game {

class globalFunctions;

// The win and fail panels of a fight and the revive countdown, hidden, on the fight's canvas;
// their objects are handed to the controller.
void build_play_panels(engine::Scene& scene, engine::Object* canvas, globalFunctions* gf);

}  // namespace game
