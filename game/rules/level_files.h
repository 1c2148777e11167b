#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/grid.h"

namespace game {

// Level files: ten rows of ten comma-separated items, each a cell code or empty, every row
// ended by a line terminator. Readers cut at LF and count a CR before it as part of the
// line end, so files written with CR LF read the same.

inline constexpr int kLevelRows = 10;
inline constexpr int kLevelColumns = 10;

// A part read from a level file and the cell it sits in.
struct LevelCell {
  int y = 0;
  int x = 0;
  std::string code;

  bool operator==(const LevelCell&) const = default;
};

// The rows of a level text, cut at LF and then at commas. The line end goes with its row:
// a CR before an LF, and a CR that ends the text (a CR LF cut short); empty lines after
// the last row are no rows. Cutting stops after 11 rows and 11 items of a row, which is
// enough to tell that a text has too many, so a huge file costs no more than a level.
struct LevelRows {
  std::vector<std::vector<std::string>> rows;
  bool terminated = false;  // the last row has its line end
  bool empty_lines_after_rows = false;
  bool cr_line_ends = false;  // some line ends with CR LF (or a final CR)
};
LevelRows split_level_rows(std::string_view text);

// Why the rows of a level cannot be loaded, each as a phrase that follows the file's name
// ("row 1 column 3: \"X9^\" is not a part type"): more than 10 rows or items in a row, an
// item that is not empty and not the cell code of a placeable part at a level the catalogue
// has (the player base, three blanks and stray bytes included), and a ship without exactly
// one enemy base. The loaders and the level checker apply these same rules.
std::vector<std::string> level_content_problems(const std::vector<std::vector<std::string>>& rows);

// The parts of a level text in row, then column order. keep_unterminated_row: whether a
// last row without a line terminator counts (the level list and the builder keep it, the
// battle does not). A text that breaks a content rule is refused: each problem is logged
// as an error line naming file_name.
std::optional<std::vector<LevelCell>> read_level_cells(std::string_view text,
                                                       std::string_view file_name,
                                                       bool keep_unterminated_row);

// The text of a packaged level file ("levels/7"), read from a regular file of at most
// 64 KiB; absent (and logged, naming the file) otherwise.
std::optional<std::string> read_level_text(std::string_view resource);

// The resource name of a level: "levels/7".
std::string level_resource(int level);

// The text of a 10 x 10 enemy grid in the level format, LF line ends; absent cells and
// cells without a part are written empty.
std::string format_level_file(const EnemyShipGrid& grid);

// The level builder's folder: levels/ in the assets folder the game reads its levels from
// (the one --assets names, or the default one), unless set otherwise; an empty path goes
// back to that.
std::filesystem::path level_builder_folder();
void set_level_builder_folder(const std::filesystem::path& folder);
// The builder's file for a level number from 1 to level_last; absent (and logged) for any
// other number, so nothing outside the folder can be named.
std::optional<std::filesystem::path> level_builder_file(int level);

// The builder's reader: every part of the file with its cell; absent when the file is
// missing or breaks the rules every level load applies (logged).
std::optional<std::vector<LevelCell>> read_builder_level(int level);

// What became of a save of the level builder: message is a line for the builder's screen
// ("Level 7 saved to ...", or "Level 7 not saved: ..." saying why), also in the log.
struct LevelSaveResult {
  bool ok = false;
  std::string message;
  std::filesystem::path file;
};
// The builder's writer: the parts into a 10 x 10 grid (a later part for the same cell
// replaces an earlier one), written over the level's file in the builder's folder. Refuses,
// leaving the file as it was, a part outside the grid, a code that is not three characters
// of one line, a ship the game would refuse to load (no enemy base, say), and a folder that
// is missing or cannot be written; the edit stays with the caller.
LevelSaveResult save_builder_level(int level, const std::vector<LevelCell>& parts);
// The same, answering only whether the file was written.
bool write_builder_level(int level, const std::vector<LevelCell>& parts);

}  // namespace game
