/*
 * Follows level files from raw text to ship and back: splitting into rows, loading into the battle
 * grid, collecting the part list of every level, and saving and rereading levels in the builder.
 * LevelFilesTest reads fixture files through the assets folder, while LevelBuilderFilesTest works
 * in a temporary folder of its own. The assets folder, the builder folder, the log and the game
 * state are shared by the whole process, so each fixture sets what it needs first and puts it back
 * in TearDown().
 */
#include "game/rules/level_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "game/rules/global_variables.h"
#include "tests/support/error_lines.h"

namespace game {
namespace {

using GV = GlobalVariables;
namespace fs = std::filesystem;

// tests/fixtures/levels/N.txt, read as the packaged resource "levels/N":
// 1 a well-formed ship, 2 the same with CR LF, 3 without the final line terminator,
// 4 three short rows, 5 eleven rows, 6 a row of eleven items, 7 no enemy base; 8 is missing;
// 9 CR LF line ends with the final LF cut off; 10 an empty line after the last row.
class LevelFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::set_assets_dir(GRIDFLEET_TEST_FIXTURES);
    engine::Log::clear();
    engine::Log::set_quiet(true);
  }
  void TearDown() override {
    engine::Resources::set_assets_dir({});
    engine::Log::set_quiet(false);
    // Tests here lower level_last and load ships into the shared grids, so the game state is reset
    // for whatever runs next.
    GV::restore_initial_state();
  }

  // Reading the list of every level up to 8 or beyond logs the broken fixtures once each.
  static void expect_broken_levels() {
    // Call this before the list is built, and only with level_last at 8 or more; with fewer levels
    // some of these errors would not come.
    for (const char* broken :
         {"levels/5 has more than 10 rows", "levels/6 row 4 has more than 10 items",
          "levels/7 has 0 enemy bases instead of 1", "Level file not found: levels/8"})
      test_support::expect_error(broken);
  }
  // Counts a cell without a value and a cell of three blanks both as empty, so it works on a grid
  // before and after a load. The value test has to come first, since an empty optional must not be
  // dereferenced.
  static int part_count(const EnemyShipGrid& g) {
    int n = 0;
    for (int y = 0; y < g.rows(); ++y)
      for (int x = 0; x < g.cols(); ++x)
        if (g(y, x) && *g(y, x) != "   ") ++n;
    return n;
  }
};

// The parts of fixture 1 in file order, row by row and left to right: A1^ is at row 0 column 9,
// S3V at row 9 column 9.
const std::vector<std::string> kShipOne = {"A1^", "D0>", "A0^", "O0^", "S3V"};

TEST_F(LevelFilesTest, BattleReaderFillsTheGrid) {
  ASSERT_TRUE(GV::Update_EnemyShipParts(1));
  EXPECT_EQ(GV::EnemyShipParts(0, 9), "A1^");
  EXPECT_EQ(GV::EnemyShipParts(2, 0), "D0>");
  EXPECT_EQ(GV::EnemyShipParts(5, 4), "O0^");
  EXPECT_EQ(GV::EnemyShipParts(9, 9), "S3V");
  // An empty item in the file turns into three blanks in the grid, not into a cell without a
  // value.
  EXPECT_EQ(GV::EnemyShipParts(0, 0), "   ");
  EXPECT_EQ(part_count(GV::EnemyShipParts), 5);
}

TEST_F(LevelFilesTest, CrLfFilesKeepColumnNine) {
  ASSERT_TRUE(GV::Update_EnemyShipParts(2));
  // If the CR stayed on the last item of a line, this cell would hold four characters and not be a
  // valid part code.
  EXPECT_EQ(GV::EnemyShipParts(0, 9), "A1^");
  EXPECT_EQ(GV::EnemyShipParts(9, 9), "S3V");
  EXPECT_EQ(part_count(GV::EnemyShipParts), 5);
}

TEST_F(LevelFilesTest, BattleSkipsARowWithoutLineTerminator) {
  ASSERT_TRUE(GV::Update_EnemyShipParts(3));
  // The last row has no line end, so the battle drops it whole, and with it S3V: four of the five
  // parts remain.
  EXPECT_EQ(GV::EnemyShipParts(9, 9), "   ");
  EXPECT_EQ(part_count(GV::EnemyShipParts), 4);
}

TEST_F(LevelFilesTest, ShortFileLeavesNothingOfThePreviousLevel) {
  ASSERT_TRUE(GV::Update_EnemyShipParts(1));
  // The file has only three short rows, so cells it does not mention must be blanked by the load
  // itself; otherwise parts of level 1 would stay in the grid.
  ASSERT_TRUE(GV::Update_EnemyShipParts(4));
  EXPECT_EQ(GV::EnemyShipParts(1, 1), "A2^");
  EXPECT_EQ(GV::EnemyShipParts(1, 2), "O0^");
  EXPECT_EQ(GV::EnemyShipParts(2, 2), "B0^");
  EXPECT_EQ(GV::EnemyShipParts(5, 4), "   ");  // level 1's base is gone
  EXPECT_EQ(GV::EnemyShipParts(0, 9), "   ");
  EXPECT_EQ(part_count(GV::EnemyShipParts), 3);
}

TEST_F(LevelFilesTest, MalformedOrMissingFilesFailWithAnEmptyGrid) {
  const std::pair<int, const char*> cases[] = {
      {5, "Level file levels/5 has more than 10 rows"},
      {6, "Level file levels/6 row 4 has more than 10 items"},
      {7, "Level file levels/7 has 0 enemy bases instead of 1"},
      {8, "Level file not found: levels/8"},
  };
  for (const auto& [level, message] : cases) {
    SCOPED_TRACE(level);
    // A good ship goes in first, so the count of 0 below shows that a failed load clears the grid
    // and not merely that it was never filled.
    ASSERT_TRUE(GV::Update_EnemyShipParts(1));
    test_support::expect_error(message);
    EXPECT_FALSE(GV::Update_EnemyShipParts(level));
    EXPECT_EQ(part_count(GV::EnemyShipParts), 0);
  }
}

TEST_F(LevelFilesTest, LevelListHoldsEveryPartInFileOrder) {
  // Sets how far the list reaches: levels 1 to 8 give nine entries, with entry 0 left without a
  // value.
  GV::level_last = 8;
  expect_broken_levels();
  // One unreadable level makes the result false, yet the readable levels are still filled in, as
  // the checks below show.
  EXPECT_FALSE(GV::Update_enemy_levels_parts());  // 5 to 8 cannot be read
  ASSERT_EQ(GV::enemy_levels_parts.size(), 9u);
  EXPECT_FALSE(GV::enemy_levels_parts[0].has_value());
  EXPECT_EQ(GV::enemy_levels_parts[1], kShipOne);
  EXPECT_EQ(GV::enemy_levels_parts[2], kShipOne);  // CR LF
  EXPECT_EQ(GV::enemy_levels_parts[3], kShipOne);  // the list keeps an unterminated row
  EXPECT_EQ(GV::enemy_levels_parts[4], (std::vector<std::string>{"A2^", "O0^", "B0^"}));
  // A level that could not be read gets an empty list, which is not the same as the missing value
  // of entry 0.
  for (int broken : {5, 6, 7, 8}) {
    ASSERT_TRUE(GV::enemy_levels_parts[broken].has_value()) << broken;
    EXPECT_TRUE(GV::enemy_levels_parts[broken]->empty()) << broken;
  }
  // A second pass rebuilds the lists instead of doubling them.
  GV::Update_enemy_levels_parts();
  EXPECT_EQ(GV::enemy_levels_parts[1], kShipOne);
}

TEST(LevelTextTest, SplitKeepsEmptyItemsAndOnlyLineEndCr) {
  using Rows = std::vector<std::vector<std::string>>;
  // In the first case the CR before the LF goes, but the one between two commas is an item of its
  // own and the one before "c" stays in its item. A blank line between rows counts as a row with
  // one empty item; after the last row it only sets the flag.
  const struct {
    const char* text;
    Rows rows;
    bool terminated;
    bool empty_lines;
  } cases[] = {
      {"a,,b\r\n,\r,\n\rc", {{"a", "", "b"}, {"", "\r", ""}, {"\rc"}}, false, false},
      {"a\n", {{"a"}}, true, false},
      {"a\r\n", {{"a"}}, true, false},
      // A CR LF cut short at the end of the file is still the line end.
      {"a,b\r\nc\r", {{"a", "b"}, {"c"}}, true, false},
      // Empty lines after the last row are no rows.
      {"a\n\n", {{"a"}}, true, true},
      {"a\r\n\r\n\n", {{"a"}}, true, true},
      {"a\n\nb\n", {{"a"}, {""}, {"b"}}, true, false},
      {"", {}, false, false},
      {"\n", {}, true, false},
  };
  for (const auto& c : cases) {
    const LevelRows r = split_level_rows(c.text);
    EXPECT_EQ(r.rows, c.rows) << c.text;
    EXPECT_EQ(r.terminated, c.terminated) << c.text;
    EXPECT_EQ(r.empty_lines_after_rows, c.empty_lines) << c.text;
  }
}

// A text of any size is cut into no more than 11 rows of 11 items.
TEST(LevelTextTest, SplittingStopsAfterElevenRowsAndItems) {
  const std::string many_rows(100000, '\n');
  // The final "x" matters: without it the line ends would count as empty lines after the last row
  // and make no rows. Eleven rows are enough to tell that a file has more than ten.
  EXPECT_EQ(split_level_rows("x" + many_rows + "x").rows.size(), 11u);
  // 100000 commas separate 100001 items, of which eleven are kept.
  const LevelRows wide = split_level_rows(std::string(100000, ',') + "\n");
  ASSERT_EQ(wide.rows.size(), 1u);
  EXPECT_EQ(wide.rows[0].size(), 11u);
}

TEST_F(LevelFilesTest, LineEndsAtTheEndOfAFileReadAsOne) {
  for (int level : {9, 10}) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(GV::Update_EnemyShipParts(level));
    // Unlike fixture 3, whose last row has no line end at all, file 9 still has the CR, and that
    // is enough for the battle to keep the row.
    EXPECT_EQ(GV::EnemyShipParts(9, 9), "S3V");
    EXPECT_EQ(part_count(GV::EnemyShipParts), 5);
  }
  GV::level_last = 10;
  expect_broken_levels();
  // The result is not checked, since levels 5 to 8 lie in the range and fail.
  GV::Update_enemy_levels_parts();
  EXPECT_EQ(GV::enemy_levels_parts[9], kShipOne);
  EXPECT_EQ(GV::enemy_levels_parts[10], kShipOne);
}

TEST(LevelTextTest, FormatWritesTenRowsOfNineCommas) {
  // Cells without a value are written like blank ones, as empty items.
  EnemyShipGrid empty(10, 10, std::nullopt);
  std::string expected;
  for (int i = 0; i < 10; ++i)
    expected += ",,,,,,,,,\n";
  EXPECT_EQ(format_level_file(empty), expected);

  EnemyShipGrid grid(10, 10, std::string("   "));
  grid(0, 9) = "A1^";
  grid(3, 0) = "O0^";
  const std::string text = format_level_file(grid);
  // Nine commas, three characters and the line end make 13.
  EXPECT_EQ(text.substr(0, 13), ",,,,,,,,,A1^\n");
  // Blanks must not reach the file, because a cell of three blanks is refused when it is read.
  EXPECT_EQ(text.find("   "), std::string::npos);
  const auto cells = read_level_cells(text, "test", false);
  ASSERT_TRUE(cells.has_value());
  // Reading gives only the occupied cells, in row order, each as row, column and code.
  EXPECT_EQ(*cells, (std::vector<LevelCell>{{0, 9, "A1^"}, {3, 0, "O0^"}}));
}

class LevelBuilderFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs at the same time out of each other's folder.
    // Leftovers of an earlier run with the same name are deleted before the folder is made.
    folder_ = fs::temp_directory_path() /
              ("gridfleet_builder_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    set_level_builder_folder(folder_);
    engine::Log::clear();
    engine::Log::set_quiet(true);
  }
  void TearDown() override {
    set_level_builder_folder({});
    engine::Resources::set_assets_dir({});
    engine::Log::set_quiet(false);
    fs::remove_all(folder_);
    GV::restore_initial_state();
  }
  // Reads in binary mode, so a CR in the file would show up on any platform. A file that cannot be
  // opened gives an empty string.
  std::string file_text(int level) const {
    std::ifstream in(folder_ / (std::to_string(level) + ".txt"), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path folder_;
};

// The builder writes where the game reads: levels/ of the assets folder in use.
TEST_F(LevelBuilderFilesTest, SavesIntoTheAssetsFolderTheGameReads) {
  // Drops the folder chosen in SetUp(), so that the builder has to work out its place from the
  // assets folder.
  set_level_builder_folder({});
  fs::create_directories(folder_ / "levels");
  engine::Resources::set_assets_dir(folder_);
  EXPECT_EQ(level_builder_file(7), folder_ / "levels" / "7.txt");
  const LevelSaveResult saved = save_builder_level(7, {{5, 4, "O0^"}, {4, 4, "B2<"}});
  ASSERT_TRUE(saved.ok) << saved.message;
  EXPECT_EQ(saved.message, "Level 7 saved to " + (folder_ / "levels" / "7.txt").string());
  EXPECT_TRUE(engine::Log::contains(saved.message));
  // Loads through the game's own reader, not the builder's, to prove that both mean the same file.
  ASSERT_TRUE(GV::Update_EnemyShipParts(7));
  EXPECT_EQ(GV::EnemyShipParts(4, 4), "B2<");
}

TEST_F(LevelBuilderFilesTest, AFolderThatCannotBeWrittenIsSaidSo) {
  // A folder that is not there, and one whose name is taken by a file.
  std::ofstream(folder_ / "taken") << "x";
  for (const fs::path& folder : {folder_ / "missing", folder_ / "taken"}) {
    set_level_builder_folder(folder);
    const std::string message =
        "Level 3 not saved: the folder " + folder.string() + " does not exist";
    test_support::expect_error(message);
    const LevelSaveResult r = save_builder_level(3, {{5, 4, "O0^"}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, message);
  }
  // The failed save must not replace the file with a folder or remove it.
  EXPECT_TRUE(fs::is_regular_file(folder_ / "taken"));
}

TEST_F(LevelBuilderFilesTest, WriteThenReadGivesTheSameParts) {
  // Listed in row order, the order in which the reader returns them; otherwise the comparison
  // below would fail on the order alone.
  const std::vector<LevelCell> parts = {{0, 9, "A1^"}, {5, 4, "O0^"}, {9, 0, "S2>"}};
  ASSERT_TRUE(write_builder_level(12, parts));
  const auto back = read_builder_level(12);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, parts);
  EXPECT_EQ(file_text(12).find('\r'), std::string::npos);
}

TEST_F(LevelBuilderFilesTest, ABaseAloneIsTenRowsOfNineCommasAndTheBase) {
  ASSERT_TRUE(write_builder_level(1, {{5, 4, "O0^"}}));
  std::string expected;
  // Four commas put the base in column 4, and five more after it bring row 5 to its nine.
  for (int i = 0; i < 10; ++i)
    expected += i == 5 ? ",,,,O0^,,,,,\n" : ",,,,,,,,,\n";
  EXPECT_EQ(file_text(1), expected);
}

TEST_F(LevelBuilderFilesTest, LaterPartForACellWins) {
  ASSERT_TRUE(write_builder_level(3, {{2, 2, "A0^"}, {2, 2, "B0^"}, {5, 4, "O0^"}}));
  // Cell 2-2 is given twice; B0^ replaces A0^, and no second entry for it comes back.
  EXPECT_EQ(*read_builder_level(3), (std::vector<LevelCell>{{2, 2, "B0^"}, {5, 4, "O0^"}}));
}

// A level the game would refuse to load is not written; the file keeps the last good ship.
TEST_F(LevelBuilderFilesTest, RefusalsLeaveTheFileAsItWas) {
  // Puts a valid ship in the file first, so that the last check can tell an untouched file from
  // one that was emptied or rewritten.
  ASSERT_TRUE(write_builder_level(4, {{1, 1, "A0^"}, {5, 4, "O0^"}}));
  const std::string before = file_text(4);
  // Rows and columns run from 0 to 9, so row 10 is already outside, and "1--1" reads as row 1,
  // column -1. "A,^" has three characters, but its comma would split it into two items in the
  // file.
  const struct {
    std::vector<LevelCell> parts;
    const char* message;
  } cases[] = {
      {{{10, 1, "A0^"}, {5, 4, "O0^"}}, "a part lies outside the grid at 10-1"},
      {{{1, -1, "A0^"}, {5, 4, "O0^"}}, "a part lies outside the grid at 1--1"},
      {{{1, 1, "A0"}, {5, 4, "O0^"}}, "bad cell code \"A0\""},
      {{{1, 1, "A,^"}, {5, 4, "O0^"}}, "bad cell code \"A,^\""},
      {{{1, 1, "A0^"}}, "the ship has 0 enemy bases instead of 1"},
      {{}, "the ship has 0 enemy bases instead of 1"},
      {{{1, 1, "O0^"}, {5, 4, "O0^"}}, "the ship has 2 enemy bases instead of 1"},
      {{{1, 1, "o0^"}, {5, 4, "O0^"}}, "row 1 column 1: \"o0^\" is the player base"},
  };
  for (const auto& c : cases) {
    test_support::expect_error(std::string("Level 4 not saved: ") + c.message);
    const LevelSaveResult r = save_builder_level(4, c.parts);
    EXPECT_FALSE(r.ok) << c.message;
    EXPECT_EQ(r.message, std::string("Level 4 not saved: ") + c.message);
  }
  EXPECT_EQ(file_text(4), before);
}

TEST_F(LevelBuilderFilesTest, OnlyLevelNumbersNameFiles) {
  // The values just outside 1 to 120, and a negative one. The list of parts is empty too, yet the
  // expected message speaks of the level number, so that is tested before the ship.
  for (int level : {0, -1, 121}) {
    const std::string number = std::to_string(level);
    test_support::expect_error("No level " + number + ": levels run from 1 to 120");
    test_support::expect_error("Level " + number + " not saved: levels run from 1 to 120");
    EXPECT_FALSE(level_builder_file(level).has_value()) << level;
    EXPECT_FALSE(write_builder_level(level, {})) << level;
    EXPECT_FALSE(read_builder_level(level).has_value()) << level;
  }
  EXPECT_TRUE(level_builder_file(1).has_value());
  EXPECT_TRUE(level_builder_file(120).has_value());
}

TEST_F(LevelBuilderFilesTest, ReaderTakesCrLfAndRefusesBrokenFiles) {
  // Only fixtures 2 and 5 are copied into the builder folder. Level 6 exists among the fixtures
  // but not here, so reading it must fail as a missing file.
  fs::copy_file(fs::path(GRIDFLEET_TEST_FIXTURES) / "levels" / "2.txt", folder_ / "2.txt");
  fs::copy_file(fs::path(GRIDFLEET_TEST_FIXTURES) / "levels" / "5.txt", folder_ / "5.txt");
  test_support::expect_error("5.txt has more than 10 rows");
  // The path that follows these words changes with each run, so it is left out.
  test_support::expect_error("Level file not read: File not found: ");
  const auto crlf = read_builder_level(2);
  ASSERT_TRUE(crlf.has_value());
  // The first part stands in the last column, right before the CR LF, where a CR left behind would
  // spoil the code.
  EXPECT_EQ(crlf->front(), (LevelCell{0, 9, "A1^"}));
  EXPECT_EQ(crlf->size(), 5u);
  EXPECT_FALSE(read_builder_level(5).has_value());
  EXPECT_FALSE(read_builder_level(6).has_value());  // not there
}

}  // namespace
}  // namespace game
