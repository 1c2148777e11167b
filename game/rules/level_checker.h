#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// The content rules every packaged level file follows: ten rows of ten items with LF line
// ends and a final one; each item empty or the cell code of a placeable part at a level the
// catalogue has; exactly one enemy base "O0"; no player base; level 1 not empty.

// Each problem of one level's text as a line that names the file.
std::vector<std::string> check_level_text(int level, std::string_view text);

struct LevelCheckReport {
  int levels_checked = 0;
  std::vector<std::string> problems;

  bool ok() const { return problems.empty(); }
};

// Checks the packaged files of levels 1 to level_last.
LevelCheckReport check_packaged_levels();

}  // namespace game
