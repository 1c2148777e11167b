/*
 * Drives the main menu through its buttons and the back action, then reads the result from the
 * scene, the log, the quit flag and the save file. Progress lives in static GlobalVariables, so a
 * test sets it before open("Main"), which loads a save or writes one. A new process is imitated by
 * new_runtime() followed by another open, with restore_initial_state() in between where memory has
 * to be forgotten. Scene changes and the back action are checked only after frames() has run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "frontend_test_support.h"
#include "game/persistence/save_file.h"
#include "tests/support/error_lines.h"

namespace game {
namespace {

using engine::Log;
using namespace game::frontend_testing;

using MainMenu = FrontendTest;

TEST_F(MainMenu, ShowsTheVersionAndClearsGameStarted) {
  // Set to true first, so that the false below can only come from opening the menu.
  GlobalVariables::game_started = true;
  open("Main");
  EXPECT_EQ(text("TXT_ver"), "v0.2 beta");
  EXPECT_FALSE(GlobalVariables::game_started);
  EXPECT_FALSE(shown("reset_game_ui"));
  EXPECT_FALSE(shown("reset_comment"));
  EXPECT_TRUE(save_exists());
}

TEST_F(MainMenu, StartLeadsToTheLevelSelectOnce) {
  open("Main");
  auto* start = component<engine::Button>("BTN_start_game");
  auto* exit = component<engine::Button>("BTN_exit");
  int actions = 0;
  start->on_click.add_listener([&actions] { ++actions; });
  // Both clicks fall within one frame, before the scene changes, so only the button's lock can
  // stop the second one.
  in_frame([&] {
    start->click();
    EXPECT_FALSE(start->interactable());
    EXPECT_FALSE(exit->interactable());
    start->click();  // the second press finds the button locked
  });
  EXPECT_EQ(actions, 1);
  frames(1);
  EXPECT_EQ(scene_name(), "Levels");
  EXPECT_TRUE(GlobalVariables::game_started);
  // The menu cleared game_started, so this counts as a first visit and the start panel does not
  // open by itself.
  EXPECT_FALSE(shown("start_level_ui"));
}

TEST_F(MainMenu, ExitQuitsTheGame) {
  open("Main");
  EXPECT_TRUE(shown("BTN_exit"));
  press("BTN_exit");
  EXPECT_TRUE(engine::Application::quit_requested());
  // Quitting is only a request here: the menu is still there to be read, with both ways out of it
  // locked.
  EXPECT_FALSE(menu().BTN_start_game->interactable());
  EXPECT_FALSE(menu().BTN_exit->interactable());
}

// A web page cannot close itself: there the menu offers no Exit, and the back action on the
// menu does nothing, while the rest of the menu works as ever.
TEST_F(MainMenu, NoExitWhereThePlatformGivesNoWayOut) {
  // The quit setting is static and would outlast this test; the destructor puts it back even if
  // the test returns early.
  struct Restore {
    ~Restore() { engine::Application::set_can_quit(true); }
  } restore;
  engine::Application::set_can_quit(false);
  open("Main");
  EXPECT_FALSE(shown("BTN_exit"));
  EXPECT_TRUE(shown("BTN_start_game"));
  EXPECT_TRUE(shown("BTN_reset_game"));
  engine::Input::press_back();
  frames(1);
  EXPECT_FALSE(engine::Application::quit_requested());
  EXPECT_TRUE(menu().BTN_start_game->interactable());
  press("BTN_start_game");
  frames(1);
  EXPECT_EQ(scene_name(), "Levels");
}

TEST_F(MainMenu, ResetWithoutASaveFileSaysSo) {
  open("Main");
  // Opening the menu writes a save, so the file has to be removed after open, not before.
  std::filesystem::remove(save_path());
  press("BTN_reset_game");
  EXPECT_TRUE(shown("reset_game_ui"));
  EXPECT_FALSE(shown("reset_comment"));
  press("BTN_reset_confirm");
  EXPECT_TRUE(Log::contains("Error:File does't exist- " + save_path()));
  EXPECT_TRUE(shown("reset_comment"));
  press("BTN_reset_close");
  EXPECT_FALSE(shown("reset_comment"));
  EXPECT_FALSE(shown("reset_game_ui"));
}

// A reset starts a new game: the progress held in memory goes too, so that neither the level
// select nor the next save brings it back.
TEST_F(MainMenu, ResetStartsANewGameInMemoryAndOnDisk) {
  // Set before open, so that the same progress is in memory, in the save file and in the ship on
  // the menu when the reset comes.
  GlobalVariables::level_max = 8;
  GlobalVariables::levels_stars[3] = 2;
  GlobalVariables::storage = {"B1^", "S2>"};
  GlobalVariables::user_new_parts_storage_location = {1};
  GlobalVariables::user_has_new_part = true;
  GlobalVariables::PlayerShipParts(0, 4) = "B1>";
  open("Main");
  ASSERT_TRUE(save_exists());
  // Ship parts are scene objects named after their cell text, so looking one up tells which ship
  // is shown.
  ASSERT_NE(scene().find("B1>"), nullptr);
  press("BTN_reset_game");
  press("BTN_reset_confirm");
  EXPECT_TRUE(Log::contains("File deleted- " + save_path()));
  EXPECT_FALSE(save_exists());
  EXPECT_TRUE(shown("reset_comment"));
  EXPECT_EQ(GlobalVariables::level_max, 1);
  frames(1);
  EXPECT_EQ(scene().find("B1>"), nullptr);  // the menu's ship is the new game's
  EXPECT_NE(scene().find("A4^"), nullptr);

  press("BTN_reset_close");
  press("BTN_start_game");
  frames(1);
  ASSERT_EQ(scene_name(), "Levels");
  EXPECT_TRUE(Log::contains("File not found"));
  EXPECT_TRUE(level_button(1)->get_component<engine::Button>()->interactable());
  EXPECT_FALSE(level_button(2)->get_component<engine::Button>()->interactable());
  EXPECT_FALSE(component<engine::Image>("user_has_new_part")->enabled());

  // The reset left no file, so this one was written on the way into the level select and shows
  // what memory held by then.
  auto saved = read_save_file(save_path());
  ASSERT_TRUE(saved) << saved.error().message;
  EXPECT_EQ(saved.value().level_max, 1);
  EXPECT_EQ(*saved.value().storage, std::vector<std::string>{});
  // The index is the level number: 121 entries reach level 120, and the 2 set for level 3 is gone.
  EXPECT_EQ(*saved.value().levels_stars, std::vector<int>(121, 0));
  EXPECT_FALSE(saved.value().user_has_new_part);
  EXPECT_EQ((*saved.value().PlayerShipParts)(0, 4), "   ");
  EXPECT_EQ((*saved.value().PlayerShipParts)(3, 2), "o0^");
}

TEST_F(MainMenu, ASaveSetAsideIsShownOnTheMenu) {
  open("Main");
  EXPECT_FALSE(shown("TXT_save_notice"));
  { std::ofstream(save_path(), std::ios::binary | std::ios::trunc) << "not a save"; }
  // Announced before the open that meets the unreadable file and logs the error.
  test_support::expect_error("Cannot load save file " + save_path() + ": not an object stream");
  new_runtime();
  open("Main");
  ASSERT_TRUE(shown("TXT_save_notice"));
  EXPECT_EQ(text("TXT_save_notice"),
            "Your save file could not be read; a copy was kept as " + save_path() + ".bad.");
  // A reset starts over, and there is nothing left to tell.
  press("BTN_reset_game");
  press("BTN_reset_confirm");
  EXPECT_FALSE(shown("TXT_save_notice"));
}

TEST_F(MainMenu, BackClosesTheResetPanelThenQuits) {
  open("Main");
  press("BTN_reset_game");
  // The first back is spent on the open panel; only the second, a frame later, reaches the menu
  // itself.
  engine::Input::press_back();
  frames(1);
  EXPECT_FALSE(shown("reset_game_ui"));
  EXPECT_FALSE(engine::Application::quit_requested());
  engine::Input::press_back();
  frames(1);
  EXPECT_TRUE(engine::Application::quit_requested());
}

TEST_F(MainMenu, AFreshProcessLoadsTheSaveOnTheWayToTheLevels) {
  // A player's progress from an earlier run.
  GlobalVariables::level_max = 12;
  GlobalVariables::PlayerShipParts(0, 4) = "B1>";
  open("Main");
  // The open above put level 12 on disk; with memory and log cleared, both the 12 and "Load file"
  // below must come from the second open.
  GlobalVariables::restore_initial_state();
  Log::clear();
  new_runtime();
  open("Main");
  EXPECT_TRUE(Log::contains("Load file"));
  EXPECT_EQ(GlobalVariables::level_max, 12);
  // The menu shows the loaded ship, turned as it is built.
  engine::Object* part = find("B1>");
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->get_component<engine::Image>()->picture, "images/B1");
  // The ">" in the cell text is a turn of -90 degrees. Cell (0, 4) is row 0, last column of the 5
  // by 5 grid, hence right of and above the ship's middle.
  EXPECT_FLOAT_EQ(part->local_rotation(), -90.0f);
  EXPECT_GT(part->position().x, find("Ship")->position().x);
  EXPECT_GT(part->position().y, find("Ship")->position().y);
  press("BTN_start_game");
  frames(1);
  // The first visit takes the level from the loaded level_max, as the save's progress is all there
  // is to go by.
  EXPECT_EQ(GlobalVariables::level, 12);
  EXPECT_FALSE(shown("start_level_ui"));
}

}  // namespace
}  // namespace game
