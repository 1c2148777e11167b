#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

// The main menu: version text, start, reset of the save file, exit.
class global_main : public engine::ComponentOf<global_main> {
 public:
  engine::Ref<engine::Text> TXT_ver;
  engine::Ref<engine::Object> reset_game_ui;
  engine::Ref<engine::Object> reset_comment;
  engine::Ref<engine::Button> BTN_start_game;
  engine::Ref<engine::Button> BTN_exit;

  void start() override;
  // The back action (Escape, a phone's back): closes the reset panel, else leaves the game.
  void update() override;
  void visit_refs(engine::RefVisitor& v) override {
    v(TXT_ver);
    v(reset_game_ui);
    v(reset_comment);
    v(BTN_start_game);
    v(BTN_exit);
  }

  void start_game();
  void show_ResetGame_ui();
  void ResetGame();
  void show_reset_comment();
  void hide_ResetGame_ui();
  void exit_game();

 private:
  void lock_buttons();
};

}  // namespace game
