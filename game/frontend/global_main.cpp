#include "game/frontend/global_main.h"

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/persistence/save_and_load.h"
#include "game/persistence/save_file.h"
#include "game/persistence/save_status.h"
#include "game/rules/global_variables.h"
#include "game/rules/object_names.h"

namespace game {

void global_main::start() {
  // The next scene with the save component loads the file again, and the level select opens
  // no start panel by itself on its next start.
  GlobalVariables::game_started = false;
  if (engine::Text* t = TXT_ver.get()) t->text = GlobalVariables::game_version;
  // Where the game cannot end itself (a web page), an Exit that does nothing is not offered.
  if (engine::Button* b = BTN_exit.get()) b->object()->set_active(engine::Application::can_quit());
  show_save_notice();
}

void global_main::show_save_notice() {
  if (engine::Text* t = TXT_save_notice.get()) {
    t->text = save_status().notice;
    t->object()->set_active(!save_status().notice.empty());
  }
}

void global_main::update() {
  if (!engine::Input::back_pressed()) return;
  if (SoundSettings* sound = sound_settings.get(); sound && sound->panel_shown()) {
    sound->hide_panel();
    return;
  }
  if (engine::Object* panel = reset_game_ui.get(); panel && panel->active_self()) {
    hide_ResetGame_ui();
  } else {
    exit_game();
  }
}

void global_main::lock_buttons() {
  if (engine::Button* b = BTN_start_game.get()) b->set_interactable(false);
  if (engine::Button* b = BTN_exit.get()) b->set_interactable(false);
}

void global_main::start_game() {
  lock_buttons();
  engine::Runtime::get().load_scene(kSceneLevels);
}

void global_main::show_ResetGame_ui() {
  if (engine::Object* o = reset_game_ui.get()) o->set_active(true);
}

void global_main::ResetGame() {
  delete_save_file();
  GlobalVariables::restore_initial_progress();
  const std::string path = save_file_path();
  SaveStatus& status = save_status();
  if (!path.empty() && !SaveFileSystem::current().exists(path)) {
    // Nothing is left to protect: the next save writes the new game.
    status.hold_writes = false;
    status.notice.clear();
  }
  show_save_notice();
  if (ShipPreview* preview = ship_preview.get()) preview->rebuild();
  show_reset_comment();
}

void global_main::show_reset_comment() {
  if (engine::Object* o = reset_comment.get()) o->set_active(true);
}

void global_main::hide_ResetGame_ui() {
  if (engine::Object* o = reset_comment.get()) o->set_active(false);
  if (engine::Object* o = reset_game_ui.get()) o->set_active(false);
}

void global_main::exit_game() {
  // The back action on a platform with no way out: the menu stays as it is.
  if (!engine::Application::can_quit()) return;
  SaveStatus& status = save_status();
  if (!status.unsaved.empty() && !status.leaving_warned) {
    // One more try before the progress is lost; failing, the strip tells the player, who
    // leaves at the next press.
    save_and_load saver;
    if (!saver.SaveFile()) {
      status.leaving_warned = true;
      engine::Log::info("Progress not saved (" + status.unsaved +
                        "): exit again to leave without it");
      return;
    }
  }
  lock_buttons();
  engine::Application::quit();
}

}  // namespace game
