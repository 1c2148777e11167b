#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/application.h"
#include "frontend_test_support.h"
#include "game/persistence/save_and_load.h"
#include "game/persistence/save_file.h"
#include "game/persistence/save_status.h"
#include "tests/game/persistence/test_support.h"
#include "tests/support/error_lines.h"

namespace game {
namespace {

using engine::Log;
using namespace game::frontend_testing;
using save_testing::TroubledDisk;

// A save that fails is told on the screen of every scene, the progress stays in memory, and
// the next chance to save writes it; the player leaves without it only when asked twice.
class SaveProblem : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    engine::Application::reset();
  }
  void TearDown() override {
    engine::Application::reset();
    FrontendTest::TearDown();
  }
  std::string strip() { return shown("SaveProblemStrip") ? text("TXT_save_problem") : ""; }
  int saved_level_max() {
    auto saved = read_save_file(save_file_path());
    return saved ? saved.value().level_max : -1;
  }
};

TEST_F(SaveProblem, AFullDiskIsShownUntilASaveGetsThrough) {
  open("Main");  // a first start: the file is written
  press("BTN_start_game");
  frames(1);
  ASSERT_EQ(saved_level_max(), 1);
  EXPECT_EQ(strip(), "");

  TroubledDisk disk;
  SaveFileSystem::use(&disk);
  test_support::expect_error("Cannot save " + save_file_path() + ": Cannot write file");
  test_support::expect_error("Cannot keep the previous save: Cannot write file");
  GlobalVariables::level_max = 6;  // progress the disk has no room for
  press("BTN_ship_editor");
  frames(1);
  press("BTN_levels");
  frames(1);
  ASSERT_EQ(scene_name(), "Levels");
  EXPECT_EQ(strip(), "Progress not saved: disk full");
  EXPECT_EQ(saved_level_max(), 1);  // the old save stays whole
  EXPECT_EQ(GlobalVariables::level_max, 6);

  // Every scene shows it, and a visit of the main menu loads nothing over the progress.
  press("BTN_main_menu");
  frames(1);
  ASSERT_EQ(scene_name(), "Main");
  EXPECT_EQ(strip(), "Progress not saved: disk full");
  press("BTN_start_game");
  frames(1);
  EXPECT_EQ(GlobalVariables::level_max, 6);
  EXPECT_TRUE(Log::contains("Keeping the progress in memory, newer than the save file"));
  press("BTN_ship_editor");
  frames(1);
  ASSERT_EQ(scene_name(), "ShipEditor");
  EXPECT_EQ(strip(), "Progress not saved: disk full");

  // Room again: the next scene that saves writes it.
  disk.trouble = TroubledDisk::Trouble::None;
  press("BTN_levels");
  frames(1);
  ASSERT_EQ(scene_name(), "Levels");
  EXPECT_EQ(strip(), "");
  EXPECT_EQ(saved_level_max(), 6);
}

TEST_F(SaveProblem, LeavingWithProgressNotSavedTakesASecondPress) {
  open("Main");
  press("BTN_start_game");
  frames(1);
  TroubledDisk disk;
  SaveFileSystem::use(&disk);
  test_support::expect_error("Cannot save " + save_file_path() + ": Cannot write file");
  test_support::expect_error("Cannot keep the previous save");
  GlobalVariables::level_max = 3;
  press("BTN_main_menu");
  frames(1);
  ASSERT_EQ(strip(), "Progress not saved: disk full");

  const int failed = disk.failed_writes;
  press("BTN_exit");  // one more try, which fails: the player is told and stays
  EXPECT_GT(disk.failed_writes, failed);
  EXPECT_FALSE(engine::Application::quit_requested());
  EXPECT_TRUE(Log::contains("Progress not saved (disk full): exit again to leave without it"));
  EXPECT_EQ(strip(), "Progress not saved: disk full. Exit again to leave without it.");
  EXPECT_TRUE(component<engine::Button>("BTN_exit")->interactable());
  press("BTN_exit");
  EXPECT_TRUE(engine::Application::quit_requested());
  // The program's end tries a last time and says what is lost.
  test_support::expect_error("Left the game with progress not saved (disk full)");
  EXPECT_FALSE(save_before_leaving());

  // Told once per loss: the next failed save warns again. With room again, the first press
  // saves and leaves.
  engine::Application::reset();
  open("Main");
  EXPECT_EQ(strip(), "Progress not saved: disk full");
  disk.trouble = TroubledDisk::Trouble::None;
  press("BTN_exit");
  EXPECT_TRUE(engine::Application::quit_requested());
  EXPECT_EQ(saved_level_max(), 3);
  EXPECT_EQ(strip(), "");
  EXPECT_TRUE(save_before_leaving());
}

// Found at start, before anything is lost: a folder that takes no file, and a save.dat that
// is a folder. Both are in the log once and on the screen.
TEST_F(SaveProblem, AFolderThatCannotTakeTheSaveIsReportedAtStart) {
  open("Main");  // a save on disk
  new_runtime();
  GlobalVariables::restore_initial_state();
  reset_save_status();
  TroubledDisk disk;
  disk.trouble = TroubledDisk::Trouble::ReadOnly;
  SaveFileSystem::use(&disk);
  test_support::expect_error("Progress cannot be saved: Cannot write in " + save_file_path() +
                             ": Read-only file system");
  open("Main");  // the save on disk is what the game holds: nothing is lost yet
  EXPECT_EQ(strip(), "Progress cannot be saved: the disk is read-only");
  press("BTN_start_game");
  frames(1);
  test_support::expect_error("Cannot save " + save_file_path() + ": Cannot create");
  test_support::expect_error("Cannot keep the previous save: Cannot create");
  GlobalVariables::level_max = 2;
  press("BTN_ship_editor");
  frames(1);
  press("BTN_levels");
  frames(1);
  EXPECT_EQ(strip(), "Progress not saved: the disk is read-only");
  disk.trouble = TroubledDisk::Trouble::None;
  press("BTN_main_menu");
  frames(1);
  EXPECT_EQ(strip(), "");
  EXPECT_EQ(saved_level_max(), 2);

  SaveFileSystem::use(nullptr);
  new_runtime();
  reset_save_status();
  std::filesystem::remove(save_file_path());
  std::filesystem::remove(save_file_path() + ".bak");
  std::filesystem::create_directory(save_file_path());
  test_support::expect_error("Progress cannot be saved: A folder is where the save file goes: " +
                             save_file_path());
  test_support::expect_error("Cannot save " + save_file_path() + ": Cannot rename " +
                             save_file_path() + ".tmp: Is a directory");
  open("Main");
  EXPECT_EQ(strip(), "Progress not saved: save.dat is a folder");
  std::filesystem::remove(save_file_path());
  press("BTN_start_game");
  frames(1);
  EXPECT_EQ(strip(), "");
  EXPECT_EQ(saved_level_max(), 2);
}

}  // namespace
}  // namespace game
