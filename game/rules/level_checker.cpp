/*
 * Checks level texts against the exact layout format_level_file() writes and against the rules the
 * game applies on loading, and collects the problems as readable lines. The packaged check reads
 * each level in turn and passes its text to the single-level check, so one bad file does not hide
 * problems in the next.
 */
#include "game/rules/level_checker.h"

#include "game/rules/global_variables.h"
#include "game/rules/level_files.h"
#include "game/rules/text_file.h"

namespace game {

std::vector<std::string> check_level_text(int level, std::string_view text) {
  std::vector<std::string> problems;
  const std::string file = level_resource(level) + ".txt";
  auto problem = [&](const std::string& what) { problems.push_back(file + ": " + what); };

  const LevelRows split = split_level_rows(text);
  // The layout the writer gives byte for byte, which the game's readers do not need.
  if (text.find('\r') != std::string_view::npos) problem("has CR characters (use LF line ends)");
  if (!split.terminated) problem("does not end with a line terminator");
  if (split.empty_lines_after_rows) problem("has empty lines after its last row");
  const std::vector<std::vector<std::string>>& rows = split.rows;
  // Only too few rows or items are reported here. Too many come from level_content_problems()
  // below, which in turn accepts short ones. Row numbers count from 0.
  if (static_cast<int>(rows.size()) < kLevelRows)
    problem("has " + std::to_string(rows.size()) + " rows instead of 10");
  for (size_t y = 0; y < rows.size() && static_cast<int>(y) < kLevelRows; ++y)
    if (static_cast<int>(rows[y].size()) < kLevelColumns)
      problem("row " + std::to_string(y) + " has " + std::to_string(rows[y].size()) +
              " items instead of 10");

  // What the game refuses to load.
  for (const std::string& p : level_content_problems(rows))
    problem(p);
  // Looks for any text at all, so an item that is itself faulty still counts as a part here.
  if (level == 1) {
    bool any = false;
    for (const auto& row : rows)
      for (const auto& item : row)
        any = any || !item.empty();
    if (!any) problem("holds no part");
  }
  return problems;
}

LevelCheckReport check_packaged_levels() {
  LevelCheckReport report;
  for (int n = 1; n <= GlobalVariables::level_last; ++n) {
    ++report.levels_checked;
    const TextFile file = read_packaged_text(level_resource(n));
    if (!file) {
      // rfind with position 0 tests only the start of the text, so the error may go on after these
      // words.
      const bool missing = file.error.rfind("File not found", 0) == 0;
      const bool not_a_file = file.error.rfind("Not a file", 0) == 0;
      report.problems.push_back(level_resource(n) + ".txt: " +
                                (missing      ? std::string("not found")
                                 : not_a_file ? std::string("not a file")
                                              : file.error));
      continue;
    }
    // The returned list lives until the loop ends, so its strings can be moved out instead of
    // copied.
    for (std::string& p : check_level_text(n, file.text))
      report.problems.push_back(std::move(p));
  }
  return report;
}

}  // namespace game
