#pragma once

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace game {

class globalFunctions;

struct PlayPanels {
  engine::Object* win = nullptr;
  engine::Object* fail = nullptr;
};

// The win and fail panels of a fight and the revive countdown, hidden, on the fight's canvas
// (the controller finds them by name); returns the panels.
PlayPanels build_play_panels(engine::Scene& scene, engine::Object* canvas, globalFunctions* gf);

}  // namespace game
