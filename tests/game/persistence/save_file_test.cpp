#include "game/persistence/save_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/persistence/print_save.h"
#include "game/persistence/save_stream.h"
#include "game/rules/global_variables.h"
#include "test_support.h"
#include "tests/support/error_lines.h"

namespace game {
namespace {

using engine::Log;
using namespace game::save_testing;

class SaveFile : public SaveTest {};

std::vector<uint8_t> state_bytes(int level_max) {
  GlobalVariables::restore_initial_state();
  GlobalVariables::level_max = level_max;
  GlobalVariables::storage.assign(static_cast<size_t>(level_max), "A1^");
  std::vector<uint8_t> bytes = encode_save(GameData::from_state());
  GlobalVariables::restore_initial_state();
  return bytes;
}

int loaded_level(const std::string& path) {
  SaveLoad r = load_save_file(path);
  if (r.outcome != SaveLoad::Outcome::Loaded) return -1;
  return r.data->level_max;
}

TEST_F(SaveFile, PathIsTheDataFolderAndSaveDat) {
  EXPECT_EQ(save_file_path(), dir_.string() + "/save.dat");
  engine::Files::set_data_dir(dir_.string() + "/");
  EXPECT_EQ(save_file_path(), dir_.string() + "/save.dat");
  engine::Files::set_data_dir("/");
  EXPECT_EQ(save_file_path(), "/save.dat");
}

TEST_F(SaveFile, WritesLoadsAndKeepsThePreviousSaveAsBackup) {
  ASSERT_TRUE(write_save_file(save_path(), state_bytes(3)));
  EXPECT_FALSE(exists("save.dat.bak"));
  ASSERT_TRUE(write_save_file(save_path(), state_bytes(4)));
  EXPECT_EQ(loaded_level(save_path()), 4);
  EXPECT_EQ(loaded_level(path("save.dat.bak")), 3);
  EXPECT_FALSE(exists("save.dat.tmp"));
  EXPECT_FALSE(exists("save.dat.bak.tmp"));
}

// Older versions wrote in place without truncating, leaving the end of a longer old stream
// behind the new one; such files still load, and a new save leaves no tail.
TEST_F(SaveFile, LongerOldFileUnderAShorterNewOne) {
  std::vector<uint8_t> longer = state_bytes(30), shorter = state_bytes(2);
  ASSERT_GT(longer.size(), shorter.size());
  std::vector<uint8_t> mixed = longer;
  std::copy(shorter.begin(), shorter.end(), mixed.begin());
  write_bytes(save_path(), mixed);
  EXPECT_EQ(loaded_level(save_path()), 2);

  write_bytes(save_path(), longer);
  ASSERT_TRUE(write_save_file(save_path(), shorter));
  EXPECT_EQ(read_bytes(save_path()), shorter);
}

TEST_F(SaveFile, UnreadableFileIsMovedAsideAndTheBackupLoaded) {
  const std::vector<uint8_t> junk = {0, 1, 2, 3, 4, 5};
  test_support::expect_error("Cannot load save file " + save_path() + ": stream ends early");
  for (bool with_backup : {false, true}) {
    Log::clear();
    std::filesystem::remove(path("save.dat.bak"));
    std::filesystem::remove(path("save.dat.bad"));
    if (with_backup) write_bytes(path("save.dat.bak"), state_bytes(9));
    write_bytes(save_path(), junk);
    SaveLoad r = load_save_file(save_path());
    EXPECT_FALSE(exists("save.dat")) << with_backup;
    EXPECT_EQ(read_bytes(path("save.dat.bad")), junk);
    EXPECT_TRUE(Log::contains("Moved unreadable save file to " + path("save.dat.bad")));
    if (with_backup) {
      ASSERT_EQ(r.outcome, SaveLoad::Outcome::LoadedBackup);
      EXPECT_EQ(r.data->level_max, 9);
      EXPECT_TRUE(Log::contains("Loaded backup save file " + path("save.dat.bak")));
    } else {
      EXPECT_EQ(r.outcome, SaveLoad::Outcome::Failed);
      EXPECT_NE(r.error.find("stream"), std::string::npos) << r.error;
    }
  }
}

TEST_F(SaveFile, UsableButWrongFilesAndHugeFilesAreUnreadable) {
  test_support::expect_error("Cannot load save file " + save_path() +
                             ": unusable save: a base in storage");
  test_support::expect_error("Cannot load save file " + save_path() + ": File too large");
  std::filesystem::copy_file(fixture_path("rich.dat"), save_path());
  EXPECT_EQ(load_save_file(save_path()).outcome, SaveLoad::Outcome::Failed);
  write_bytes(save_path(), std::vector<uint8_t>(kMaxSaveFileBytes + 1, 0));
  SaveLoad r = load_save_file(save_path());
  EXPECT_EQ(r.outcome, SaveLoad::Outcome::Failed);
  EXPECT_NE(r.error.find("too large"), std::string::npos) << r.error;
}

// A save never overwrites a file the game could not read: it is kept as save.dat.bad.
TEST_F(SaveFile, SavingOverAnUnreadableFileKeepsIt) {
  std::filesystem::copy_file(fixture_path("rich.dat"), save_path());
  ASSERT_TRUE(write_save_file(save_path(), state_bytes(5)));
  EXPECT_EQ(loaded_level(save_path()), 5);
  EXPECT_EQ(read_bytes(path("save.dat.bad")), read_bytes(fixture_path("rich.dat")));
  EXPECT_FALSE(exists("save.dat.bak"));
}

TEST_F(SaveFile, ResetDeletesTheSaveAndItsBackup) {
  ASSERT_TRUE(write_save_file(save_path(), state_bytes(3)));
  ASSERT_TRUE(write_save_file(save_path(), state_bytes(4)));
  GlobalVariables::level_max = 12;
  delete_save_file();
  EXPECT_TRUE(Log::contains("File deleted- " + save_path()));
  EXPECT_FALSE(exists("save.dat"));
  EXPECT_FALSE(exists("save.dat.bak"));
  EXPECT_EQ(GlobalVariables::level_max, 12);  // the progress in memory stays in use

  Log::clear();
  delete_save_file();
  EXPECT_TRUE(Log::contains("Error:File does't exist- " + save_path()));
  EXPECT_FALSE(Log::contains("File deleted- " + save_path()));
}

// Whatever step of a save fails or is the last one before a crash, the file afterwards is
// the old save or the new one, and loads as such.
TEST_F(SaveFile, ACrashAtAnyStepOfASaveLeavesTheOldOrTheNewSave) {
  const std::vector<uint8_t> old_save = state_bytes(3), new_save = state_bytes(4);
  // A backup that cannot be written is logged; the new save goes on.
  test_support::expect_error("Cannot keep the previous save: injected failure");
  for (bool had_file : {false, true}) {
    FaultyFileSystem count_only(-1, FaultyFileSystem::Mode::Fail);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    if (had_file) write_bytes(save_path(), old_save);
    ASSERT_TRUE(write_save_file(save_path(), new_save, count_only));
    const int steps = count_only.steps();
    ASSERT_GE(steps, had_file ? 10 : 6);

    for (auto mode : {FaultyFileSystem::Mode::Fail, FaultyFileSystem::Mode::Kill}) {
      for (int at = 0; at < steps; ++at) {
        SCOPED_TRACE(testing::Message()
                     << "had file " << had_file << ", mode " << int(mode) << ", step " << at);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        if (had_file) write_bytes(save_path(), old_save);
        FaultyFileSystem faulty(at, mode);
        FileResult r = write_save_file(save_path(), new_save, faulty);

        SaveLoad after = load_save_file(save_path());
        if (!had_file && after.outcome == SaveLoad::Outcome::NotFound) {
          EXPECT_FALSE(r.ok && mode == FaultyFileSystem::Mode::Fail);
          continue;
        }
        ASSERT_EQ(after.outcome, SaveLoad::Outcome::Loaded);
        int level = after.data->level_max;
        EXPECT_TRUE(level == 4 || (had_file && level == 3)) << level;
        // A failure the save reports as success must have written the new save.
        if (r.ok && mode == FaultyFileSystem::Mode::Fail) {
          EXPECT_EQ(level, 4);
        }
        // A backup, when there is one, is the old save whole.
        if (exists("save.dat.bak")) {
          EXPECT_EQ(read_bytes(path("save.dat.bak")), old_save);
        }
      }
    }
  }
}

// A kill or a full disk between moving a bad file aside and renaming the new one in leaves
// only the backup: it is loaded, and the next save does not overwrite it.
TEST_F(SaveFile, AMissingSaveWithAGoodBackupLoadsTheBackup) {
  test_support::expect_error("Save file " + save_path() + " is missing; trying the backup");
  write_bytes(path("save.dat.bak"), state_bytes(7));
  SaveLoad r = load_save_file(save_path());
  ASSERT_EQ(r.outcome, SaveLoad::Outcome::LoadedBackup);
  EXPECT_EQ(r.data->level_max, 7);
  EXPECT_TRUE(r.kept_as.empty());
  ASSERT_TRUE(write_save_file(save_path(), state_bytes(7)));
  EXPECT_EQ(loaded_level(save_path()), 7);
  EXPECT_EQ(read_bytes(path("save.dat.bak")), state_bytes(7));

  // A backup that does not load either is left alone; the game starts afresh.
  std::filesystem::remove(save_path());
  write_bytes(path("save.dat.bak"), {9, 9});
  test_support::expect_error("Cannot load backup save file " + path("save.dat.bak") +
                             ": not an object stream");
  EXPECT_EQ(load_save_file(save_path()).outcome, SaveLoad::Outcome::NotFound);
  EXPECT_TRUE(exists("save.dat.bak"));
}

// A read that fails (EIO, EMFILE, EACCES) says nothing about the file: it is kept where it
// is, and no save is written over it.
TEST_F(SaveFile, AReadErrorKeepsTheFileInPlace) {
  const std::vector<uint8_t> good = state_bytes(5);
  write_bytes(save_path(), good);
  FailingReads disk;
  test_support::expect_error("Cannot read save file " + save_path() + ": Cannot read " +
                             save_path() + ": Input/output error");
  SaveLoad r = load_save_file(save_path(), disk);
  EXPECT_EQ(r.outcome, SaveLoad::Outcome::Unreadable);
  EXPECT_NE(r.error.find("Input/output error"), std::string::npos) << r.error;
  EXPECT_FALSE(write_save_file(save_path(), state_bytes(1), disk));
  EXPECT_EQ(read_bytes(save_path()), good);
  EXPECT_FALSE(exists("save.dat.bad"));
  EXPECT_FALSE(exists("save.dat.bak"));
  disk.failing = false;
  EXPECT_EQ(load_save_file(save_path(), disk).outcome, SaveLoad::Outcome::Loaded);
}

TEST_F(SaveFile, EachUnreadableFileIsKeptUnderItsOwnName) {
  test_support::expect_error("Cannot load save file " + save_path() + ": not an object stream");
  for (uint8_t junk = 1; junk <= 3; ++junk) {
    write_bytes(save_path(), {junk});
    SaveLoad r = load_save_file(save_path());
    EXPECT_EQ(r.outcome, SaveLoad::Outcome::Failed);
    EXPECT_EQ(r.kept_as,
              junk == 1 ? path("save.dat.bad") : path("save.dat.bad." + std::to_string(junk)));
  }
  EXPECT_EQ(read_bytes(path("save.dat.bad")), std::vector<uint8_t>{1});
  EXPECT_EQ(read_bytes(path("save.dat.bad.2")), std::vector<uint8_t>{2});
  EXPECT_EQ(read_bytes(path("save.dat.bad.3")), std::vector<uint8_t>{3});
  // A save over an unreadable file keeps it the same way.
  write_bytes(save_path(), {4});
  ASSERT_TRUE(write_save_file(save_path(), state_bytes(2)));
  EXPECT_EQ(read_bytes(path("save.dat.bad.4")), std::vector<uint8_t>{4});
}

// What the game writes, it reads back: a save beyond the reader's limit is not written.
TEST_F(SaveFile, OneSizeLimitForWritingAndReading) {
  ASSERT_TRUE(write_save_file(save_path(), state_bytes(3)));
  GlobalVariables::storage.assign(250000, "A1^");
  const std::vector<uint8_t> huge = encode_save(GameData::from_state());
  ASSERT_GT(huge.size(), kMaxSaveFileBytes);
  FileResult r = write_save_file(save_path(), huge);
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find("more than"), std::string::npos) << r.error;
  EXPECT_EQ(loaded_level(save_path()), 3);

  // The largest storage that fits still loads.
  size_t n = 250000;
  std::vector<uint8_t> fits;
  do {
    n -= 5000;
    GlobalVariables::storage.assign(n, "A1^");
    fits = encode_save(GameData::from_state());
  } while (fits.size() > kMaxSaveFileBytes);
  ASSERT_TRUE(write_save_file(save_path(), fits));
  SaveLoad loaded = load_save_file(save_path());
  ASSERT_EQ(loaded.outcome, SaveLoad::Outcome::Loaded) << loaded.error;
  EXPECT_EQ(loaded.data->storage->size(), n);
}

TEST_F(SaveFile, AFifoOrADeviceIsNotWaitedOn) {
  const std::string fifo = path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& p : {fifo, std::string("/dev/zero")}) {
    std::vector<uint8_t> bytes;
    FileResult r = SaveFileSystem::disk().read(p, kMaxSaveFileBytes, bytes);
    EXPECT_FALSE(r) << p;
    EXPECT_EQ(r.problem, FileResult::Problem::NotAFile) << p;
    std::FILE* sink = std::fopen(path("err.txt").c_str(), "w");
    EXPECT_EQ(print_save(p, sink, sink), 1) << p;
    std::fclose(sink);
    EXPECT_NE(read_text(path("err.txt")).find("Not a file"), std::string::npos) << p;
  }
}

TEST_F(SaveFile, PrintsFixturesAsJsonAndRefusesUnusableFiles) {
  std::string out_path = path("out.txt"), err_path = path("err.txt");
  for (const char* name : {"default", "rich"}) {
    std::FILE* out = std::fopen(out_path.c_str(), "w");
    std::FILE* err = std::fopen(err_path.c_str(), "w");
    int code = print_save(fixture_path(std::string(name) + ".dat"), out, err);
    std::fclose(out);
    std::fclose(err);
    if (std::string(name) == "default") {
      EXPECT_EQ(code, 0);
      EXPECT_EQ(read_text(out_path), read_text(fixture_path("default.json")));
    } else {
      EXPECT_EQ(code, 1);
      EXPECT_EQ(read_text(out_path), "");
      EXPECT_NE(read_text(err_path).find("not a usable save file"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace game
