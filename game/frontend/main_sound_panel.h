#pragma once

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace game {

class global_main;

// The main menu's sound button (top right) and its sound and settings panel.
void build_sound_settings(engine::Scene& scene, engine::Object* canvas, global_main* menu);

}  // namespace game
