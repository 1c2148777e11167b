#pragma once

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/persistence/sound_settings.h"

namespace game {

// The sound and settings panel, hidden, on `canvas` ("sound_settings_ui"): music and effects
// volume, mute, screen shake and vibration, and Close. Its component goes on `host`, an
// object that stays active, which the main menu's speaker button and the fight's pause panel
// open it through.
SoundSettings* build_settings_panel(engine::Scene& scene, engine::Object* canvas,
                                    engine::Object* host);

}  // namespace game
