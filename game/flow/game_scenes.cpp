/*
 * Ties four scene names to the functions that build them, so it has to run before the runtime is
 * asked to load any of these scenes by name.
 */
#include "game/flow/game_scenes.h"

#include "engine/core/runtime.h"
#include "game/battle/play_scene.h"
#include "game/editor/ship_editor_scene.h"
#include "game/frontend/levels_scene.h"
#include "game/frontend/main_scene.h"
#include "game/rules/object_names.h"

namespace game {

void register_game_scenes(engine::Runtime& runtime) {
  runtime.register_scene(kSceneMain, build_main_scene);
  runtime.register_scene(kSceneLevels, build_levels_scene);
  runtime.register_scene(kScenePlay, build_play_scene);
  runtime.register_scene(kSceneShipEditor, build_ship_editor_scene);
}

}  // namespace game
