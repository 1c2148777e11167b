/*
 * Turns level files into grid cells and back: a line for each row, commas between items, nothing
 * for an empty cell. split_level_rows cuts the text and read_level_cells keeps the three-character
 * items with their places. From packaged resources, the GlobalVariables loaders fill either the
 * enemy grid of one level or the part lists of all levels. The builder functions use the same
 * format in a folder that can be changed while the program runs. Failures are logged and returned
 * as false or as no value.
 */
#include "game/data/level_files.h"

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/resources.h"
#include "game/data/global_variables.h"
#include "game/data/ship_grid.h"

namespace game {
namespace {

// The messages in read_level_cells spell out the limit of 10 and have to change along with these
// two.
constexpr int kLevelRows = 10;
constexpr int kLevelColumns = 10;

// Empty pieces are kept, since an item's position is its column: "a,,b" gives three pieces. Empty
// text gives one empty piece, so the result always has a last element.
std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::filesystem::path& builder_folder() {
  // Made on the first call and returned by reference, which lets set_level_builder_folder replace
  // it for later calls.
  static std::filesystem::path folder =
      std::filesystem::path(GRIDFLEET_SOURCE_DIR) / "assets" / "levels";
  return folder;
}

}  // namespace

std::vector<std::vector<std::string>> split_level_rows(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  const std::vector<std::string> lines = split(text, '\n');
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    // Only a CR that ends a line belongs to the line end; the final piece has no LF.
    if (i + 1 < lines.size() && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    rows.push_back(split(line, ','));
  }
  return rows;
}

std::optional<std::vector<LevelCell>> read_level_cells(std::string_view text,
                                                       std::string_view file_name,
                                                       bool keep_unterminated_row) {
  std::vector<std::vector<std::string>> rows = split_level_rows(text);
  // The last piece follows the final line terminator: nothing in a well-formed file.
  const bool last_is_blank = rows.back().size() == 1 && rows.back()[0].empty();
  // Without keep_unterminated_row the last piece goes even when it holds text: "a\nb" loses its b.
  // With it, only a blank last piece goes.
  if (!keep_unterminated_row || last_is_blank) rows.pop_back();

  // Too many rows or items refuse the whole file, while fewer are accepted and leave the remaining
  // cells unlisted.
  if (static_cast<int>(rows.size()) > kLevelRows) {
    engine::Log::error("Level file " + std::string(file_name) + " has " +
                       std::to_string(rows.size()) + " rows; a level has at most 10");
    return std::nullopt;
  }
  std::vector<LevelCell> cells;
  for (size_t y = 0; y < rows.size(); ++y) {
    if (static_cast<int>(rows[y].size()) > kLevelColumns) {
      engine::Log::error("Level file " + std::string(file_name) + " row " + std::to_string(y) +
                         " has " + std::to_string(rows[y].size()) + " items; a row has at most 10");
      return std::nullopt;
    }
    // Items of another length are passed over without a message, and any three characters are
    // taken as they are; check_level_text is the stricter test.
    for (size_t x = 0; x < rows[y].size(); ++x)
      if (rows[y][x].size() == 3)
        cells.push_back({static_cast<int>(y), static_cast<int>(x), rows[y][x]});
  }
  return cells;
}

// Without the extension, which the checker adds for its messages: level 7 is "levels/7".
std::string level_resource(int level) {
  return "levels/" + std::to_string(level);
}

// Writes the full 10 by 10 whatever the grid's size, so a row with no parts becomes nine commas
// and an LF. Cells that are outside the grid, absent or equal to kEmptyCell are written as
// nothing.
std::string format_level_file(const EnemyShipGrid& grid) {
  std::string text;
  for (int y = 0; y < kLevelRows; ++y) {
    for (int x = 0; x < kLevelColumns; ++x) {
      if (x > 0) text += ',';
      if (grid.contains(y, x) && grid(y, x) && *grid(y, x) != kEmptyCell) text += *grid(y, x);
    }
    text += '\n';
  }
  return text;
}

bool GlobalVariables::Update_EnemyShipParts(int level) {
  // Every load starts from an empty grid, so nothing of the previous level stays behind.
  EnemyShipParts = EnemyShipGrid(kLevelRows, kLevelColumns, std::string(kEmptyCell));
  const std::string name = level_resource(level);
  const std::optional<std::string> text = engine::Resources::read_text(name);
  if (!text) {
    engine::Log::error("Level file not found: " + name);
    return false;
  }
  const auto cells = read_level_cells(*text, name, false);
  // No cell has been stored yet, so a refused file leaves the grid empty, as a missing one does.
  if (!cells) return false;
  // The places need no check here: read_level_cells lets through at most 10 rows and 10 columns.
  for (const LevelCell& c : *cells)
    EnemyShipParts(c.y, c.x) = c.code;
  // A ship without its base would be a won fight before the first shot.
  for (const LevelCell& c : *cells)
    if (c.code.rfind("O0", 0) == 0) return true;
  engine::Log::error("Level file " + name + " has no enemy base");
  // The parts are already in the grid by now and have to be taken out again, so that false always
  // means an empty grid.
  EnemyShipParts.fill(std::string(kEmptyCell));
  return false;
}

bool GlobalVariables::Update_enemy_levels_parts() {
  bool all_read = true;
  // Level n sits at index n, which takes one entry more than there are levels; index 0 is not
  // filled here.
  enemy_levels_parts.resize(static_cast<size_t>(level_last + 1));
  for (int n = 1; n <= level_last; ++n) {
    // Each pass rebuilds the entry, so a second call does not count every part twice.
    std::vector<std::string>& list = enemy_levels_parts[static_cast<size_t>(n)].emplace();
    const std::string name = level_resource(n);
    const std::optional<std::string> text = engine::Resources::read_text(name);
    if (!text) {
      engine::Log::error("Level file not found: " + name);
      // The level keeps its empty list and the loop goes on, so one bad file does not cost the
      // others their parts.
      all_read = false;
      continue;
    }
    // Unlike in Update_EnemyShipParts, a last row without a line end counts here.
    const auto cells = read_level_cells(*text, name, true);
    if (!cells) {
      all_read = false;
      continue;
    }
    for (const LevelCell& c : *cells)
      list.push_back(c.code);
  }
  return all_read;
}

std::filesystem::path level_builder_folder() {
  return builder_folder();
}

void set_level_builder_folder(const std::filesystem::path& folder) {
  builder_folder() = folder;
}

// Gives a path only for levels in range and does not look whether the file exists: level 7 gives
// 7.txt in the builder folder.
std::optional<std::filesystem::path> level_builder_file(int level) {
  if (level < 1 || level > GlobalVariables::level_last) {
    engine::Log::error("No level " + std::to_string(level) + ": levels run from 1 to " +
                       std::to_string(GlobalVariables::level_last));
    return std::nullopt;
  }
  return builder_folder() / (std::to_string(level) + ".txt");
}

std::optional<std::vector<LevelCell>> read_builder_level(int level) {
  const auto file = level_builder_file(level);
  if (!file) return std::nullopt;
  const engine::FileData data = engine::Files::read(file->string());
  if (!data) {
    engine::Log::error("Level file not read: " + data.error);
    return std::nullopt;
  }
  return read_level_cells(data.bytes, file->string(), true);
}

// The grid is filled and checked in memory before anything is written, so a refused part leaves
// the file on disk as it was. When two parts share a cell, the later one in the list stays.
bool write_builder_level(int level, const std::vector<LevelCell>& parts) {
  const auto file = level_builder_file(level);
  if (!file) return false;
  EnemyShipGrid grid(kLevelRows, kLevelColumns, std::nullopt);
  for (const LevelCell& c : parts) {
    if (!grid.contains(c.y, c.x)) {
      engine::Log::error("Level " + std::to_string(level) + " not saved: a part lies outside " +
                         "the grid at " + std::to_string(c.y) + "-" + std::to_string(c.x));
      return false;
    }
    // A comma or line end inside a code would be read back as a break between items or rows and
    // shift the cells after it.
    if (c.code.size() != 3 || c.code.find_first_of(",\r\n") != std::string::npos) {
      engine::Log::error("Level " + std::to_string(level) + " not saved: bad cell code \"" +
                         c.code + "\"");
      return false;
    }
    grid(c.y, c.x) = c.code;
  }
  const engine::FileStatus status = engine::Files::write(file->string(), format_level_file(grid));
  if (!status) {
    engine::Log::error("Level " + std::to_string(level) + " not saved: " + status.error);
    return false;
  }
  return true;
}

}  // namespace game
