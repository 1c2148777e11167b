#pragma once

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/battle/play_panels.h"

namespace game {

class globalFunctions;

// The fight screen's speed and pause buttons, the pause panel, and the statistics on the win
// and fail panels (built after them).
void build_fight_extras(engine::Scene& scene, engine::Object* canvas, globalFunctions* gf,
                        const PlayPanels& panels);

}  // namespace game
