#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/grid.h"

namespace game {

// Level files: ten rows of ten comma-separated items, each a cell code or empty, every row
// ended by a line terminator. Readers cut at LF and count a CR before it as part of the
// line end, so files written with CR LF read the same.

// A part read from a level file and the cell it sits in.
struct LevelCell {
  int y = 0;
  int x = 0;
  std::string code;

  bool operator==(const LevelCell&) const = default;
};

// The rows of a level text, cut at LF and then at commas, with the line end's CR removed.
// The last row is what follows the final line terminator (empty in a well-formed file).
std::vector<std::vector<std::string>> split_level_rows(std::string_view text);

// The parts of a level text (items exactly three characters long) in row, then column
// order. keep_unterminated_row: whether a last row without a line terminator counts (the
// level list and the builder keep it, the battle does not). A text with more than 10 rows
// or a row of more than 10 items is refused: the error names file_name.
std::optional<std::vector<LevelCell>> read_level_cells(std::string_view text,
                                                       std::string_view file_name,
                                                       bool keep_unterminated_row);

// The resource name of a level: "levels/7".
std::string level_resource(int level);

// The text of a 10 x 10 enemy grid in the level format, LF line ends; absent cells and
// cells without a part are written empty.
std::string format_level_file(const EnemyShipGrid& grid);

// The level builder's folder: the source tree's assets/levels/ unless set otherwise.
std::filesystem::path level_builder_folder();
void set_level_builder_folder(const std::filesystem::path& folder);
// The builder's file for a level number from 1 to level_last; absent (and logged) for any
// other number, so nothing outside the folder can be named.
std::optional<std::filesystem::path> level_builder_file(int level);

// The builder's reader: every part of the file with its cell; absent when the file is
// missing or malformed (logged).
std::optional<std::vector<LevelCell>> read_builder_level(int level);
// The builder's writer: the parts into a 10 x 10 grid (a later part for the same cell
// replaces an earlier one), written over the level's file. Refuses, leaving the file as
// it was, a part outside the grid or a code that is not three characters of one line.
bool write_builder_level(int level, const std::vector<LevelCell>& parts);

}  // namespace game
