// gridfleet-levelgen: designs the 120 enemy ships and writes them as level files.
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/files.h"
#include "game/rules/global_variables.h"
#include "game/rules/level_checker.h"
#include "game/rules/level_files.h"
#include "tools/levelgen/level_designer.h"

namespace {

// Prints to stdout and leaves the exit code to the caller: main returns 0 after --help and 2 after
// a bad or empty command line.
void usage() {
  std::printf(
      "usage: gridfleet-levelgen [--write [DIR]] [--table]\n"
      "  --write [DIR]  write levels 1.txt to 120.txt into DIR (default: the source tree's\n"
      "                 assets/levels)\n"
      "  --table        print every level: power, defence, part count, the part the start\n"
      "                 panel marks new, and the cell texts first met there\n");
}

// Walks the grid row by row and skips empty cells, so the size of the result is the number of
// parts on the ship.
std::vector<std::string> codes_of(const game::EnemyShipGrid& grid) {
  std::vector<std::string> codes;
  for (int y = 0; y < grid.rows(); ++y)
    for (int x = 0; x < grid.cols(); ++x)
      if (grid(y, x)) codes.push_back(*grid(y, x));
  return codes;
}

// Power, defence and part count are worked out afresh from the grid's codes, not taken from the
// design's target, so the table shows what the ship really has.
void print_table(const std::vector<levelgen::DesignedLevel>& levels) {
  using game::GlobalVariables;
  // The column widths here must match those of the row format below, or the headings drift off
  // their columns.
  std::printf("%5s %7s %8s %8s %6s  %-6s  %s\n", "level", "power", "defence", "total", "parts",
              "marked", "new parts");
  for (const auto& l : levels) {
    const std::vector<std::string> codes = codes_of(l.grid);
    const float power = GlobalVariables::Get_ship_power(codes);
    const float defence = GlobalVariables::Get_ship_defence(codes);
    std::string fresh;
    for (const auto& t : l.new_texts) {
      if (!fresh.empty()) fresh += ' ';
      fresh += t;
    }
    std::printf("%5d %7.1f %8.0f %8.1f %6zu  %-6s  %s\n", l.level, power, defence, power + defence,
                codes.size(), l.marked.c_str(), fresh.c_str());
  }
}

int write_levels(const std::vector<levelgen::DesignedLevel>& levels,
                 const std::filesystem::path& dir) {
  // With an error code the call does not throw. A folder that could not be made shows itself when
  // the first file in it fails to write.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  int problems = 0;
  for (const auto& l : levels) {
    const std::string text = game::format_level_file(l.grid);
    // A problem found by the checker is printed and counted, but the level is still written; the
    // count only turns the exit code into 1.
    for (const std::string& p : game::check_level_text(l.level, text)) {
      std::fprintf(stderr, "%s\n", p.c_str());
      ++problems;
    }
    const std::filesystem::path file = dir / (std::to_string(l.level) + ".txt");
    const engine::FileStatus status = engine::Files::write(file.string(), text);
    // The first failed write ends the run, and the levels written before it stay on disk.
    if (!status) {
      std::fprintf(stderr, "%s\n", status.error.c_str());
      return 1;
    }
  }
  std::printf("wrote %zu level files to %s\n", levels.size(), dir.string().c_str());
  return problems == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  bool table = false;
  // Empty means that no --write was given, which is different from --write without a folder.
  std::optional<std::filesystem::path> write_dir;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--table") == 0) {
      table = true;
    } else if (std::strcmp(argv[i], "--write") == 0) {
      write_dir = std::filesystem::path(GRIDFLEET_SOURCE_DIR) / "assets" / "levels";
      // The next argument is the folder unless it starts with two dashes: "--write out" writes to
      // out, while "--write --table" keeps the default folder and leaves --table for the next
      // pass.
      if (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) write_dir = argv[++i];
    } else if (std::strcmp(argv[i], "--help") == 0) {
      usage();
      return 0;
    } else {
      std::fprintf(stderr, "gridfleet-levelgen: unknown option %s\n", argv[i]);
      usage();
      return 2;
    }
  }
  if (!table && !write_dir) {
    usage();
    return 2;
  }
  std::vector<levelgen::DesignedLevel> levels;
  // A design that throws ends here with exit code 1, before anything is printed or written.
  try {
    levels = levelgen::design_levels(game::GlobalVariables::Get_Game_MaxLevel());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gridfleet-levelgen: %s\n", e.what());
    return 1;
  }
  if (table) print_table(levels);
  return write_dir ? write_levels(levels, *write_dir) : 0;
}
