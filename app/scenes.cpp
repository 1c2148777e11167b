/*
 * Registers the scenes that --scene can name; run_program calls this before it looks up the first
 * one.
 */
#include "app/scenes.h"

#include "engine/core/runtime.h"
#include "engine/ui/gallery.h"
#include "game/flow/art_sheet.h"
#include "game/flow/game_scenes.h"

namespace app {

void register_scenes(engine::Runtime& runtime) {
  game::register_game_scenes(runtime);
  engine::register_ui_gallery(runtime);
  runtime.register_scene(game::kArtSheetScene, game::build_art_sheet);
}

}  // namespace app
