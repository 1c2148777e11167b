/*
 * Checks the guarded reading of small text files and the quoting of text for messages. A read
 * gives either the text or an error made of a reason and the path, never both in these cases.
 */
#include "game/rules/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace game {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("gridfleet-text-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(TextFileTest, OnlyRegularFilesUpToTheLimitAreRead) {
  // The temporary stream closes at the end of the statement, so the bytes are on file before the
  // read below.
  std::ofstream(dir_ / "fits", std::ios::binary) << std::string(kMaxTextFileBytes, 'a');
  std::ofstream(dir_ / "large", std::ios::binary) << std::string(kMaxTextFileBytes + 1, 'a');
  // Opening a pipe that has no writer normally blocks, so a reader that skipped the file type
  // check would hang here.
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  fs::create_directories(dir_ / "folder");

  const TextFile fits = read_text_file(dir_ / "fits");
  ASSERT_TRUE(fits);
  EXPECT_EQ(fits.text.size(), kMaxTextFileBytes);
  const std::pair<fs::path, std::string> refused[] = {
      {dir_ / "large", "Larger than 64 KiB: "}, {dir_ / "fifo", "Not a file: "},  // not waited on
      {dir_ / "folder", "Not a file: "},        {"/dev/zero", "Not a file: "},    // never ends
      {dir_ / "missing", "File not found: "},
  };
  for (const auto& [path, error] : refused) {
    const TextFile f = read_text_file(path);
    EXPECT_FALSE(f) << path;
    EXPECT_EQ(f.error, error + path.string());
    EXPECT_TRUE(f.text.empty());
  }
}

// Quotes and backslashes are escaped too, so the closing quote is unambiguous. Twenty characters
// are cut to 16, with the dots outside the quotes.
TEST(QuotedTextTest, RawBytesAreEscapedAndLongTextShortened) {
  const std::pair<std::string, std::string> cases[] = {
      {"A2^", "\"A2^\""},
      {"\xEF\xBB\xBF", "\"\\xEF\\xBB\\xBF\""},
      {"a\"b\\c\r", "\"a\\x22b\\x5Cc\\x0D\""},
      {std::string(20, 'x'), "\"xxxxxxxxxxxxxxxx\"..."},
      {"", "\"\""},
  };
  for (const auto& [text, quoted] : cases)
    EXPECT_EQ(quoted_text(text), quoted);
}

}  // namespace
}  // namespace game
