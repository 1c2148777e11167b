#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/scene_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/frontend/ship_preview.h"
#include "game/persistence/sound_settings.h"

namespace game {

// The main menu: version text, start, reset of the save file, exit.
class global_main : public engine::ComponentOf<global_main> {
 public:
  // The objects of the scene it works with, bound by name when the scene is built.
  engine::SceneRef<engine::Text> TXT_ver{this, "TXT_ver"};
  engine::SceneRef<engine::Object> reset_game_ui{this, "reset_game_ui"};
  engine::SceneRef<engine::Object> reset_comment{this, "reset_comment"};
  engine::SceneRef<engine::Button> BTN_start_game{this, "BTN_start_game"};
  engine::SceneRef<engine::Button> BTN_exit{this, "BTN_exit"};
  // Tells the player what became of a save file that could not be read.
  engine::SceneRef<engine::Text> TXT_save_notice{this, "TXT_save_notice"};
  // The ship on the menu, drawn again when the game is reset.
  engine::SceneRef<ShipPreview> ship_preview{this, "Ship"};
  // The sound panel, which the back action closes first (set by the panel's build).
  engine::Ref<SoundSettings> sound_settings;

  void start() override;
  // The back action (Escape, a phone's back): closes the reset or sound panel, else leaves the
  // game where the platform lets it.
  void update() override;

  void start_game();
  void show_ResetGame_ui();
  // Deletes the save file and starts a new game: the progress in memory goes back to a new
  // game's too, so the level select shows a new game and the next save writes one.
  void ResetGame();
  void show_reset_comment();
  void hide_ResetGame_ui();
  // Quits; with progress not saved it tries to save once more and, when that fails too,
  // leaves only at the second press, the screen having said what is lost.
  void exit_game();

 private:
  void lock_buttons();
  void show_save_notice();
};

}  // namespace game
