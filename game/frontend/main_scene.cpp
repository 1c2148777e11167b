/*
 * Builds the main menu's object tree: the save and menu components, the canvas with its buttons,
 * the reset and sound panels, and then the click bindings. Presses go to global_main, which finds
 * several of these objects by the names given here, so renaming one means changing its SceneRef as
 * well. The save component has to come before the menu and the ship preview, because both use what
 * it loads.
 */
#include "game/frontend/main_scene.h"
#include "game/persistence/save_problem_line.h"

#include "engine/core/scene.h"
#include "game/frontend/global_main.h"
#include "game/frontend/main_sound_panel.h"
#include "game/frontend/ship_preview.h"
#include "game/persistence/save_and_load.h"
#include "game/rules/scene_kit.h"
#include "game/rules/scene_music.h"

namespace game {

using engine::Object;
using namespace scene_kit;

void build_main_scene(engine::Scene& scene) {
  // The save component first: its start step runs before the menu's.
  scene.create_object("SaveAndLoad")->add_component<save_and_load>();
  auto* menu = scene.create_object("GlobalMain")->add_component<global_main>();

  Object* canvas = canvas_with_background(scene);
  scene.create_object("Music")->add_component<SceneMusic>();
  label(scene, "Title", canvas, "GRIDFLEET", {0, 720}, {1000, 200}, 150, kAccent);
  label(scene, "Subtitle", canvas, "Build your ship. Beat 120 enemy ships.", {0, 590}, {1000, 80},
        44, kDimText);
  // After the save component, so that it shows the ship the file holds.
  element(scene, "Ship", canvas, {0, 290}, {480, 480})->add_component<ShipPreview>();

  Object* start = button(scene, "BTN_start_game", canvas, "Start", "images/Button_play", {0, -130},
                         {640, 190}, 80, "images/Icon_play");
  Object* reset = button(scene, "BTN_reset_game", canvas, "Reset game", "images/Button", {0, -360},
                         {640, 150}, 56, "images/Icon_restart");
  // The menu's start step hides this button where the application cannot quit.
  Object* exit = button(scene, "BTN_exit", canvas, "Exit", "images/Button_danger", {0, -550},
                        {640, 150}, 56, "images/Icon_close");
  Object* notice = label(scene, "TXT_save_notice", canvas, "", {0, -730}, {1000, 150}, 36, kAccent);
  // Stays hidden until show_save_notice finds a notice that is not empty.
  notice->set_active(false);
  // Above the strip that tells of a save that failed.
  label(scene, "TXT_ver", canvas, "", {0, -855}, {1000, 60}, 40, kDimText);

  // The reset panel, above everything else while it is open.
  Object* reset_ui = shade(scene, "reset_game_ui", canvas);
  Object* panel = picture(scene, "Panel", reset_ui, "images/Panel", {0, 0}, {940, 860}, true);
  label(scene, "Title", panel, "Reset game?", {0, 320}, {860, 110}, 72, kAccent);
  label(scene, "Question", panel,
        "This deletes the save file: opened levels, stars, your ship and your parts.", {0, 150},
        {820, 200}, 44);
  Object* comment =
      label(scene, "reset_comment", panel, "The game was reset: you begin again from level 1.",
            {0, -40}, {820, 150}, 42, kAccent);
  Object* confirm = button(scene, "BTN_reset_confirm", panel, "Reset", "images/Button_danger",
                           {-210, -290}, {380, 140}, 56);
  Object* close = button(scene, "BTN_reset_close", panel, "Close", "images/Button", {210, -290},
                         {380, 140}, 56);
  // The comment has its own active flag: opening the panel shows only the question, and ResetGame
  // reveals the comment once the reset is done. Closing hides both, so the next opening asks
  // afresh.
  comment->set_active(false);
  reset_ui->set_active(false);

  // Needs the menu component already created, since it stores the sound panel in it.
  build_sound_settings(scene, canvas, menu);

  on_click(start, menu, &global_main::start_game);
  on_click(reset, menu, &global_main::show_ResetGame_ui);
  on_click(confirm, menu, &global_main::ResetGame);
  on_click(close, menu, &global_main::hide_ResetGame_ui);
  // A press may leave the menu open: with unsaved progress and a failed retry, the first one only
  // warns.
  on_click(exit, menu, &global_main::exit_game);
  save_problem_strip(scene, canvas);
}

}  // namespace game
