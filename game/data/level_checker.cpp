/*
 * Checks level files and lists what is wrong with them, going on after a problem so that one run
 * tells all. check_packaged_levels reads each level and hands its text to check_level_text, which
 * cuts it into rows and puts every item that is not empty through item_problem. Part types and
 * level counts come from GlobalVariables::ShipParts_attr, so that table has to be filled
 * beforehand.
 */
#include "game/data/level_checker.h"

#include "engine/platform/resources.h"
#include "game/data/global_variables.h"
#include "game/data/level_files.h"

namespace game {
namespace {

bool is_mark(char c) {
  return c == '^' || c == '>' || c == 'V' || c == '<';
}

// Why an item is not a valid cell code, or empty when it is one.
std::string item_problem(const std::string& item) {
  if (item == "   ") return "three blanks (write an empty cell as nothing)";
  // Has to come before the tests below, which read the second and third characters.
  if (item.size() != 3) return "not three characters long";
  const std::string type(1, item[0]);
  if (type == "o") return "the player base";
  const ShipParts_class* part = GlobalVariables::ShipParts_attr.find(type);
  if (!part || type == "Astroid") return "not a part type";
  // Levels count from 0: a type with 3 levels takes the digits 0 to 2.
  if (item[1] < '0' || item[1] > '9' || item[1] - '0' >= part->level_count())
    return "a level the part type does not have";
  if (!is_mark(item[2])) return "not a direction mark";
  return {};
}

}  // namespace

std::vector<std::string> check_level_text(int level, std::string_view text) {
  std::vector<std::string> problems;
  const std::string file = level_resource(level) + ".txt";
  auto problem = [&](const std::string& what) { problems.push_back(file + ": " + what); };

  // Tested on the raw text, because split_level_rows drops a CR at a line end.
  if (text.find('\r') != std::string_view::npos) problem("has CR characters (use LF line ends)");
  if (text.empty() || text.back() != '\n') problem("does not end with a line terminator");

  std::vector<std::vector<std::string>> rows = split_level_rows(text);
  // A final LF leaves one blank row after it, which is no row of the level. Empty text keeps its
  // single blank row and is reported as having 1.
  if (!text.empty() && text.back() == '\n') rows.pop_back();
  if (rows.size() != 10) problem("has " + std::to_string(rows.size()) + " rows instead of 10");

  int bases = 0;
  int parts = 0;
  for (size_t y = 0; y < rows.size(); ++y) {
    if (rows[y].size() != 10)
      problem("row " + std::to_string(y) + " has " + std::to_string(rows[y].size()) +
              " items instead of 10");
    for (size_t x = 0; x < rows[y].size(); ++x) {
      const std::string& item = rows[y][x];
      if (item.empty()) continue;
      // Counted before the item is checked, so a bad code is still a part.
      ++parts;
      if (item.rfind("O0", 0) == 0 && item.size() == 3) ++bases;
      if (const std::string why = item_problem(item); !why.empty())
        problem("row " + std::to_string(y) + " column " + std::to_string(x) + ": \"" + item +
                "\" is " + why);
    }
  }
  if (bases != 1) problem("has " + std::to_string(bases) + " enemy bases instead of 1");
  if (level == 1 && parts == 0) problem("holds no part");
  return problems;
}

LevelCheckReport check_packaged_levels() {
  LevelCheckReport report;
  for (int n = 1; n <= GlobalVariables::level_last; ++n) {
    // Counted before the read, so a missing file is among the levels checked.
    ++report.levels_checked;
    const std::optional<std::string> text = engine::Resources::read_text(level_resource(n));
    if (!text) {
      report.problems.push_back(level_resource(n) + ".txt: not found");
      continue;
    }
    for (std::string& p : check_level_text(n, *text))
      report.problems.push_back(std::move(p));
  }
  return report;
}

}  // namespace game
