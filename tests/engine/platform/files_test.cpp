/*
 * Runs the static Files functions against real files below the system's temporary folder. The
 * fixture gives each test its own root path; most tests hand it to set_data_dir and build full
 * paths from data_dir(). Operations report through an ok flag, with an error text on failure. The
 * data folder is shared static state, so it is reset after each test.
 */
#include "engine/platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests running at the same time out of each other's
    // folders.
    root_ = fs::temp_directory_path() /
            ("gridfleet_files_" + std::to_string(::getpid()) + "_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an earlier process with the same id may have left. The folder is not made again
    // here, so a test starts without it.
    fs::remove_all(root_);
  }
  void TearDown() override {
    Files::set_data_dir("");
    fs::remove_all(root_);
  }
  fs::path root_;
};

TEST_F(FilesTest, DataFolderIsCreatedAndHasNoTrailingSeparator) {
  // Joining with "" ends the path in a separator. Neither "user" nor its parent exists yet, so
  // both levels have to be created by the time data_dir() returns.
  Files::set_data_dir((root_ / "user" / "").string());
  const std::string dir = Files::data_dir();
  EXPECT_EQ(dir, (root_ / "user").string());
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_TRUE(Files::write(dir + "/save.dat", "x").ok);
  EXPECT_TRUE(fs::exists(root_ / "user" / "save.dat"));
}

TEST_F(FilesTest, WholeFileRoundTrip) {
  Files::set_data_dir(root_.string());
  const std::string file = Files::data_dir() + "/save.dat";
  // The length must be given: the data starts with a zero byte, where a plain C string would end.
  // The "\r\n" and 0xff would show a text-mode translation on the way.
  const std::string bytes("\x00\x01\r\n\xff save", 10);
  EXPECT_FALSE(Files::exists(file));
  ASSERT_TRUE(Files::write(file, bytes).ok);
  EXPECT_TRUE(Files::exists(file));
  FileData data = Files::read(file);
  ASSERT_TRUE(data.ok);
  EXPECT_EQ(data.bytes, bytes);
  // A shorter write replaces the whole file.
  ASSERT_TRUE(Files::write(file, "ab").ok);
  EXPECT_EQ(Files::read(file).bytes, "ab");
  // No file with the ".tmp" suffix may stay beside the target after a successful write.
  EXPECT_FALSE(fs::exists(file + ".tmp"));
}

TEST_F(FilesTest, RenameAndRemove) {
  Files::set_data_dir(root_.string());
  const std::string a = Files::data_dir() + "/a";
  const std::string b = Files::data_dir() + "/b";
  ASSERT_TRUE(Files::write(a, "1").ok);
  ASSERT_TRUE(Files::rename(a, b).ok);
  EXPECT_FALSE(Files::exists(a));
  EXPECT_EQ(Files::read(b).bytes, "1");
  EXPECT_TRUE(Files::remove(b).ok);
  EXPECT_FALSE(Files::exists(b));
  EXPECT_TRUE(Files::remove(b).ok);  // already gone
}

TEST_F(FilesTest, FailuresNameTheFile) {
  // The parent folder "nowhere" is missing and write does not create it, so reading, writing and
  // renaming all fail.
  const std::string missing = (root_ / "nowhere" / "save.dat").string();
  const FileData read = Files::read(missing);
  EXPECT_FALSE(read.ok);
  EXPECT_NE(read.error.find(missing), std::string::npos);
  const FileStatus write = Files::write(missing, "x");
  EXPECT_FALSE(write.ok);
  EXPECT_NE(write.error.find("nowhere"), std::string::npos);
  const FileStatus rename = Files::rename(missing, missing + ".old");
  EXPECT_FALSE(rename.ok);
  EXPECT_NE(rename.error.find(missing), std::string::npos);
  EXPECT_FALSE(Files::exists(root_.string()));  // folders are not files
}

}  // namespace
}  // namespace engine
