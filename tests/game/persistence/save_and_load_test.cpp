#include "game/persistence/save_and_load.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/persistence/save_file.h"
#include "game/persistence/save_status.h"
#include "game/persistence/save_stream.h"
#include "game/rules/global_variables.h"
#include "test_support.h"
#include "tests/support/error_lines.h"

namespace game {
namespace {

using engine::Log;
using namespace game::save_testing;

// A scene holding only the save component, started the way the engine starts every scene.
class SaveAndLoad : public SaveTest {
 protected:
  void start_scene() {
    engine::Runtime runtime;
    runtime.register_scene("Saving", [](engine::Scene& scene) {
      scene.create_object("save")->add_component<save_and_load>();
    });
    runtime.load_scene("Saving");
    runtime.run_frame(1.0f / 60);
  }
};

TEST_F(SaveAndLoad, FirstStartWithoutAFileSavesTheDefaults) {
  test_support::expect_error("File not found");
  start_scene();
  EXPECT_TRUE(Log::contains("Load file"));
  auto saved = read_save_file(save_path());
  ASSERT_TRUE(saved) << saved.error().message;
  EXPECT_EQ(saved.value().level_max, 1);
  EXPECT_EQ(*saved.value().levels_stars, std::vector<int>(121, 0));
  // The error line is followed by a plain one, so that a first start reads as one.
  const auto& lines = Log::lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "File not found");
  EXPECT_EQ(lines[1].text, "No save file yet: a new game starts");
  EXPECT_TRUE(save_problem_line().empty());
}

TEST_F(SaveAndLoad, AFailedSaveIsToldInAFewWordsForThePlayer) {
  struct Case {
    FileResult failure;
    const char* reason;
  };
  const Case cases[] = {
      {FileResult::failure("x", FileResult::Problem::Io, ENOSPC), "disk full"},
      {FileResult::failure("x", FileResult::Problem::Io, EROFS), "the disk is read-only"},
      {FileResult::failure("x", FileResult::Problem::Io, EACCES),
       "no permission to write in the data folder"},
      {FileResult::failure("x", FileResult::Problem::Io, EISDIR), "save.dat is a folder"},
      {FileResult::failure("x", FileResult::Problem::Io, EMFILE), "too many open files"},
      {FileResult::failure("x", FileResult::Problem::NotAFile), "save.dat is not a file"},
      {FileResult::failure("x"), "the save file could not be written"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(save_problem_reason(c.failure), c.reason);
}

TEST_F(SaveAndLoad, LoadsOnlyBeforeTheGameHasStartedAndSavesEveryTime) {
  GlobalVariables::level_max = 7;
  GlobalVariables::storage = {"S2>"};
  ASSERT_TRUE(write_save_file(save_path(), encode_save(GameData::from_state())));
  GlobalVariables::restore_initial_state();
  GlobalVariables::level = 5;  // not in the file: kept as it is

  start_scene();
  EXPECT_TRUE(Log::contains("Load file"));
  EXPECT_EQ(GlobalVariables::level_max, 7);
  EXPECT_EQ(GlobalVariables::storage, std::vector<std::string>{"S2>"});
  EXPECT_EQ(GlobalVariables::level, 5);

  // Once the game has started, the state in memory wins and is written out.
  GlobalVariables::game_started = true;
  GlobalVariables::level_max = 8;
  Log::clear();
  start_scene();
  EXPECT_FALSE(Log::contains("Load file"));
  EXPECT_EQ(read_save_file(save_path()).value().level_max, 8);
  EXPECT_EQ(GlobalVariables::level_max, 8);
}

TEST_F(SaveAndLoad, AnUnreadableFileWithoutBackupStopsTheStartBeforeSaving) {
  write_bytes(save_path(), {1, 2, 3});
  GlobalVariables::level_max = 4;
  test_support::expect_error("Cannot load save file " + save_path() + ": not an object stream");
  start_scene();
  EXPECT_FALSE(Log::contains("Load file"));
  EXPECT_FALSE(exists("save.dat"));  // moved aside, and nothing written in its place
  EXPECT_EQ(read_bytes(path("save.dat.bad")), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(GlobalVariables::level_max, 4);
}

TEST_F(SaveAndLoad, AnUnreadableFileFallsBackToTheBackupAndSavesIt) {
  GlobalVariables::level_max = 6;
  write_bytes(path("save.dat.bak"), encode_save(GameData::from_state()));
  GlobalVariables::restore_initial_state();
  std::filesystem::copy_file(fixture_path("rich.dat"), save_path());
  test_support::expect_error("Cannot load save file " + save_path() + ": unusable save");
  start_scene();
  EXPECT_TRUE(Log::contains("Loaded backup save file " + path("save.dat.bak")));
  EXPECT_TRUE(Log::contains("Load file"));
  EXPECT_EQ(GlobalVariables::level_max, 6);
  EXPECT_EQ(read_save_file(save_path()).value().level_max, 6);
  EXPECT_EQ(read_bytes(path("save.dat.bad")), read_bytes(fixture_path("rich.dat")));
}

// A passing read error: the good save stays where it is, the player is told, and nothing is
// saved over it until a later load reads it.
TEST_F(SaveAndLoad, AReadErrorHoldsEverySaveUntilTheFileReadsAgain) {
  GlobalVariables::level_max = 6;
  const std::vector<uint8_t> good = encode_save(GameData::from_state());
  write_bytes(save_path(), good);
  GlobalVariables::restore_initial_state();
  FailingReads disk;
  SaveFileSystem::use(&disk);

  test_support::expect_error("Cannot read save file " + save_path() + ": Cannot read " +
                             save_path() + ": Input/output error; it is left as it is");
  test_support::expect_error("Not saving over " + save_path() + ": it could not be read");
  start_scene();
  EXPECT_FALSE(Log::contains("Load file"));
  EXPECT_NE(save_status().notice.find("could not be read just now"), std::string::npos)
      << save_status().notice;
  GlobalVariables::game_started = true;
  start_scene();  // a later scene start saves while the file is held
  EXPECT_EQ(read_bytes(save_path()), good);
  EXPECT_FALSE(exists("save.dat.bad"));

  disk.failing = false;
  GlobalVariables::game_started = false;
  start_scene();
  EXPECT_TRUE(Log::contains("Load file"));
  EXPECT_EQ(GlobalVariables::level_max, 6);
  EXPECT_TRUE(save_status().notice.empty());
  EXPECT_FALSE(save_status().hold_writes);
}

TEST_F(SaveAndLoad, APlayerWhoseSaveWasSetAsideIsTold) {
  test_support::expect_error("Cannot load save file " + save_path() + ": not an object stream");
  write_bytes(save_path(), {1, 2, 3});
  start_scene();
  EXPECT_EQ(save_status().notice,
            "Your save file could not be read; a copy was kept as " + path("save.dat.bad") + ".");

  // With a backup the previous save is loaded, and the player is told that too.
  reset_save_status();
  GlobalVariables::level_max = 4;
  write_bytes(path("save.dat.bak"), encode_save(GameData::from_state()));
  GlobalVariables::restore_initial_state();
  write_bytes(save_path(), {1, 2, 3});
  start_scene();
  EXPECT_EQ(GlobalVariables::level_max, 4);
  EXPECT_EQ(save_status().notice, "Your save file could not be read; a copy was kept as " +
                                      path("save.dat.bad.2") + ". Your previous save was loaded.");
}

// The main menu's reset deletes the file; the progress still in memory is written again by
// the next scene start that saves.
TEST_F(SaveAndLoad, ResetThenNextSaveWritesTheProgressInMemory) {
  GlobalVariables::game_started = true;
  GlobalVariables::level_max = 9;
  start_scene();
  delete_save_file();
  EXPECT_TRUE(Log::contains("File deleted- " + save_path()));
  EXPECT_FALSE(exists("save.dat"));
  start_scene();
  EXPECT_EQ(read_save_file(save_path()).value().level_max, 9);
}

}  // namespace
}  // namespace game
