/*
 * Reads, validates and writes the comma-separated files that describe enemy ships. Text is split
 * into rows, checked by level_content_problems() and turned into a list of occupied cells, which
 * fills the enemy's grid for a fight, the per-level part lists or the level builder. Saving goes
 * the other way and runs its own output through the same splitter and check before it touches the
 * disk. Failures are logged here, and callers get an empty result or false.
 */
#include "game/rules/level_files.h"

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/resources.h"
#include "game/rules/cell_code.h"
#include "game/rules/global_variables.h"
#include "game/rules/ship_grid.h"
#include "game/rules/text_file.h"

namespace game {
namespace {

// Cuts text at separator into at most max_pieces pieces; the last holds whatever is left.
std::vector<std::string> split(std::string_view text, char separator, size_t max_pieces) {
  // There is at least one piece, even for empty text. With max_pieces 2, "a,b,c" gives "a" and
  // "b,c".
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    const size_t end =
        pieces.size() + 1 < max_pieces ? text.find(separator, start) : std::string_view::npos;
    if (end == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::filesystem::path& chosen_builder_folder() {
  // A static inside the function is constructed on first use, so the folder can be chosen at any
  // time. An empty path means that none was chosen.
  static std::filesystem::path folder;
  return folder;
}

// Why an item is not a valid cell code, or empty when it is one.
std::string item_problem(const std::string& item) {
  // The order matters: blanks are also three characters long and would otherwise be reported as an
  // unknown part type, and the player base gets its own message before the general parse.
  if (item == kEmptyCell) return "three blanks (write an empty cell as nothing)";
  if (item.size() != 3) return "not three characters long";
  if (item.front() == 'o') return "the player base";
  CodeError why = CodeError::None;
  CellCode::parse(item, &why);
  switch (why) {
    case CodeError::None:
      return {};
    // Length cannot occur after the size test above; it is listed so that the switch covers every
    // CodeError.
    case CodeError::Length:
    case CodeError::Type:
      return "not a part type";
    case CodeError::Level:
      return "a level the part type does not have";
    case CodeError::Mark:
      return "not a direction mark";
  }
  return {};
}

}  // namespace

LevelRows split_level_rows(std::string_view text) {
  LevelRows result;
  // The line ends after the last row, and empty lines after it, go before cutting.
  size_t end = text.size();
  // Only LF is counted, so a CRLF pair is one line end: "A\r\n" has no empty line after its row,
  // "A\r\n\r\n" has one.
  size_t line_ends = 0;
  while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r')) {
    if (text[end - 1] == '\n') ++line_ends;
    if (text[end - 1] == '\r') result.cr_line_ends = true;
    --end;
  }
  result.terminated = end < text.size();
  // One LF (or a lone CR) ends the last row; more are empty lines.
  result.empty_lines_after_rows = line_ends > 1;
  // Without this, empty text would become one row with one empty item, because split() returns at
  // least one piece.
  if (end == 0) return result;
  // One piece more than allowed is enough to show a surplus: a text of 15 rows gives 11 pieces,
  // the last holding rows 11 to 15, and level_content_problems() refuses it.
  const std::vector<std::string> lines =
      split(text.substr(0, end), '\n', static_cast<size_t>(kLevelRows) + 1);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    // Only a CR that ends a line belongs to the line end.
    if (i + 1 < lines.size() && !line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
      result.cr_line_ends = true;
    }
    // The same limit for items: 12 items give 11 pieces, so the row is seen as too long.
    result.rows.push_back(split(line, ',', static_cast<size_t>(kLevelColumns) + 1));
  }
  return result;
}

std::vector<std::string> level_content_problems(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::string> problems;
  // The extra piece may hold several uncut lines, so checking its items would only add misleading
  // messages.
  if (static_cast<int>(rows.size()) > kLevelRows) {
    problems.push_back("has more than 10 rows");
    return problems;
  }
  int bases = 0;
  for (size_t y = 0; y < rows.size(); ++y) {
    if (static_cast<int>(rows[y].size()) > kLevelColumns) {
      problems.push_back("row " + std::to_string(y) + " has more than 10 items");
      continue;
    }
    for (size_t x = 0; x < rows[y].size(); ++x) {
      const std::string& item = rows[y][x];
      // An empty item is an empty cell. Short rows and missing rows pass as well, so their absent
      // cells count as empty.
      if (item.empty()) continue;
      if (const std::string why = item_problem(item); !why.empty()) {
        problems.push_back("row " + std::to_string(y) + " column " + std::to_string(x) + ": " +
                           quoted_text(item) + " is " + why);
      } else if (item.rfind("O0", 0) == 0) {
        ++bases;
      }
    }
  }
  // The bases are counted only when all else is right, since a faulty item or an overlong row
  // could be hiding the base and make the count misleading.
  if (problems.empty() && bases != 1)
    problems.push_back("has " + std::to_string(bases) + " enemy bases instead of 1");
  return problems;
}

std::optional<std::vector<LevelCell>> read_level_cells(std::string_view text,
                                                       std::string_view file_name,
                                                       bool keep_unterminated_row) {
  LevelRows split_rows = split_level_rows(text);
  std::vector<std::vector<std::string>>& rows = split_rows.rows;
  // An unterminated last row is dropped before the check unless the caller keeps it. If the only
  // base stood in that row, the level is then refused for having 0 bases.
  if (!split_rows.terminated && !keep_unterminated_row && !rows.empty()) rows.pop_back();

  const std::vector<std::string> problems = level_content_problems(rows);
  if (!problems.empty()) {
    for (const std::string& p : problems)
      engine::Log::error("Level file " + std::string(file_name) + " " + p);
    return std::nullopt;
  }
  // Cells are listed row by row, left to right, which gives the part lists their file order.
  std::vector<LevelCell> cells;
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      if (!rows[y][x].empty())
        cells.push_back({static_cast<int>(y), static_cast<int>(x), rows[y][x]});
  return cells;
}

std::optional<std::string> read_level_text(std::string_view resource) {
  TextFile file = read_packaged_text(resource);
  if (!file) {
    if (file.error.rfind("File not found", 0) == 0)
      engine::Log::error("Level file not found: " + std::string(resource));
    else
      engine::Log::error("Level file " + std::string(resource) + " not read: " + file.error);
    return std::nullopt;
  }
  // The text is a member of a local object, so returning it without the move would copy it.
  return std::move(file.text);
}

std::string level_resource(int level) {
  return "levels/" + std::to_string(level);
}

std::string format_level_file(const EnemyShipGrid& grid) {
  std::string text;
  for (int y = 0; y < kLevelRows; ++y) {
    for (int x = 0; x < kLevelColumns; ++x) {
      if (x > 0) text += ',';
      // contains() comes first because the grid does not check its indices. A cell outside the
      // grid, one without text and a blank one are all written as nothing, so an empty row is nine
      // commas.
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
  // On failure the grid keeps the blanks set above, so no half-loaded ship is left.
  const std::optional<std::string> text = read_level_text(name);
  if (!text) return false;
  // Refused as a whole: a ship without its base would be a won fight before the first shot.
  const auto cells = read_level_cells(*text, name, false);
  if (!cells) return false;
  // The indices fit: level_content_problems() has already refused more than 10 rows or 10 items in
  // a row.
  for (const LevelCell& c : *cells)
    EnemyShipParts(c.y, c.x) = c.code;
  return true;
}

bool GlobalVariables::Update_enemy_levels_parts() {
  bool all_read = true;
  // Makes room for index level_last before the loop writes there; entry 0 is not touched.
  enemy_levels_parts.resize(static_cast<size_t>(level_last + 1));
  for (int n = 1; n <= level_last; ++n) {
    // Each pass rebuilds the entry, so a second call does not count every part twice.
    std::vector<std::string>& list = enemy_levels_parts[static_cast<size_t>(n)].emplace();
    const std::string name = level_resource(n);
    const std::optional<std::string> text = read_level_text(name);
    if (!text) {
      // A failed level keeps an empty but present list, and the loop goes on so that the levels
      // after it are still read.
      all_read = false;
      continue;
    }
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
  // A folder set through set_level_builder_folder() wins over the assets folder; setting an empty
  // path brings the assets folder back.
  if (!chosen_builder_folder().empty()) return chosen_builder_folder();
  // Where the game reads its levels, so that a saved level is the one the next fight loads.
  const std::filesystem::path assets = engine::Resources::assets_dir();
  return assets.empty() ? std::filesystem::path() : assets / "levels";
}

void set_level_builder_folder(const std::filesystem::path& folder) {
  chosen_builder_folder() = folder;
}

std::optional<std::filesystem::path> level_builder_file(int level) {
  if (level < 1 || level > GlobalVariables::level_last) {
    engine::Log::error("No level " + std::to_string(level) + ": levels run from 1 to " +
                       std::to_string(GlobalVariables::level_last));
    return std::nullopt;
  }
  const std::filesystem::path folder = level_builder_folder();
  if (folder.empty()) {
    engine::Log::error("No assets folder for the level files");
    return std::nullopt;
  }
  // Only the level number and the folder setting are checked, so the returned file may not exist
  // yet.
  return folder / (std::to_string(level) + ".txt");
}

std::optional<std::vector<LevelCell>> read_builder_level(int level) {
  const auto file = level_builder_file(level);
  if (!file) return std::nullopt;
  const TextFile data = read_text_file(*file);
  if (!data) {
    engine::Log::error("Level file not read: " + data.error);
    return std::nullopt;
  }
  // The last row is kept even without a line end, as in the part lists but not in the fight's
  // load.
  return read_level_cells(data.text, file->string(), true);
}

LevelSaveResult save_builder_level(int level, const std::vector<LevelCell>& parts) {
  LevelSaveResult result;
  const std::string what = "Level " + std::to_string(level);
  // Each refusal stores its message, logs it and returns a copy of `result`, whose `ok` is still
  // false. Once the folder is known, the copy also carries the file path.
  auto refuse = [&](const std::string& why) {
    result.message = what + " not saved: " + why;
    engine::Log::error(result.message);
    return result;
  };
  if (level < 1 || level > GlobalVariables::level_last)
    return refuse("levels run from 1 to " + std::to_string(GlobalVariables::level_last));
  const std::filesystem::path folder = level_builder_folder();
  if (folder.empty()) return refuse("there is no assets folder to write the level files in");
  result.file = folder / (std::to_string(level) + ".txt");

  EnemyShipGrid grid(kLevelRows, kLevelColumns, std::nullopt);
  for (const LevelCell& c : parts) {
    if (!grid.contains(c.y, c.x))
      return refuse("a part lies outside the grid at " + std::to_string(c.y) + "-" +
                    std::to_string(c.x));
    // A comma or line end inside a code would shift the items after it when the file is read back.
    // Whether the code names a real part is left to the check of the finished text.
    if (c.code.size() != 3 || c.code.find_first_of(",\r\n") != std::string::npos)
      return refuse("bad cell code " + quoted_text(c.code));
    // Two parts on the same cell do not count as an error: the later one replaces the earlier.
    grid(c.y, c.x) = c.code;
  }
  const std::string text = format_level_file(grid);
  // Never write a level the game would refuse to load.
  const std::vector<std::string> problems = level_content_problems(split_level_rows(text).rows);
  // Problems of the whole ship start with "has" and lack a subject, so one is added: "Level 7 not
  // saved: the ship has 0 enemy bases instead of 1". Only the first problem is shown.
  if (!problems.empty())
    return refuse(problems.front().rfind("has", 0) == 0 ? "the ship " + problems.front()
                                                        : problems.front());

  std::error_code ec;
  // With the error code passed in, a failed lookup gives false instead of throwing and is reported
  // as a missing folder.
  if (!std::filesystem::is_directory(folder, ec))
    return refuse("the folder " + folder.string() + " does not exist");
  const engine::FileStatus status = engine::Files::write(result.file.string(), text);
  if (!status) return refuse("cannot write in " + folder.string() + " (" + status.error + ")");
  result.ok = true;
  result.message = what + " saved to " + result.file.string();
  engine::Log::info(result.message);
  return result;
}

bool write_builder_level(int level, const std::vector<LevelCell>& parts) {
  return save_builder_level(level, parts).ok;
}

}  // namespace game
