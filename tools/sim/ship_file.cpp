/*
 * Turns a player's ship layout between text and a grid of cell codes. Reading a file goes through
 * the text parser, which checks each cell as it fills a local grid and hands that grid over only
 * once the row count and the single base are confirmed. A set ship therefore marks success, and
 * otherwise the error text says what stopped it.
 */
#include "tools/sim/ship_file.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "game/rules/cell_code.h"
#include "game/rules/global_variables.h"
#include "game/rules/ship_grid.h"

namespace game::sim {

namespace {

constexpr size_t kMaxShipFileBytes = 64 * 1024;

// Dropping '\r' here lets files with CRLF line ends parse, since lines are cut at '\n' alone.
std::string trimmed(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r'))
    ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r'))
    --b;
  return std::string(s.substr(a, b - a));
}

// Why a cell's text is no placeable player part, or empty when it is one.
std::string cell_problem(const std::string& code) {
  if (code.size() != 3) return "\"" + code + "\" is not a cell code of three characters";
  // Tested before the general parse so that the enemy base gets a message of its own.
  if (code.front() == 'O') return "the enemy base cannot be on the player's ship";
  CodeError why = CodeError::None;
  CellCode::parse(code, &why);
  switch (why) {
    case CodeError::None:
      return {};
    case CodeError::Length:
    case CodeError::Type:
      return "\"" + code + "\" is not a part type";
    case CodeError::Level:
      return "\"" + code + "\" has no such level";
    case CodeError::Mark:
      return "\"" + code + "\" has no direction mark (^ > V <)";
  }
  return {};
}

}  // namespace

ShipFile parse_ship_text(std::string_view text) {
  ShipFile out;
  const int rows = GlobalVariables::ShipMaxSizeY;
  const int cols = GlobalVariables::ShipMaxSizeX;
  ShipGrid grid(rows, cols, std::string(kEmptyCell));
  int row = 0, bases = 0, line_number = 0;
  size_t at = 0;
  // The `<=` lets empty text, or a cut right after a final newline, yield one last empty line,
  // which is skipped.
  while (at <= text.size()) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string line = trimmed(text.substr(at, end - at));
    at = end + 1;
    ++line_number;
    // Skipped lines still advance line_number but not row, so errors point at the real line. A row
    // of empty cells must keep its commas: with five columns, ",,,,".
    if (line.empty() || line[0] == '#') {
      if (end == text.size()) break;
      continue;
    }
    auto fail = [&](const std::string& why) {
      out.error = "line " + std::to_string(line_number) + ": " + why;
      return out;
    };
    if (row >= rows) return fail("more than " + std::to_string(rows) + " rows");
    std::vector<std::string> cells;
    size_t from = 0;
    while (true) {
      const size_t comma = line.find(',', from);
      // A trailing comma leaves `from` at the line's length, which gives one more empty cell.
      cells.push_back(trimmed(std::string_view(line).substr(
          from, comma == std::string::npos ? std::string::npos : comma - from)));
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    if (static_cast<int>(cells.size()) != cols)
      return fail(std::to_string(cells.size()) + " cells, not " + std::to_string(cols));
    for (int x = 0; x < cols; ++x) {
      const std::string& code = cells[static_cast<size_t>(x)];
      if (code.empty()) continue;
      if (const std::string why = cell_problem(code); !why.empty())
        return fail("cell " + std::to_string(x + 1) + ": " + why);
      if (code[0] == 'o') ++bases;
      grid(row, x) = code;
    }
    ++row;
    if (end == text.size()) break;
  }
  if (row != rows) {
    out.error = std::to_string(row) + " rows, not " + std::to_string(rows);
    return out;
  }
  // Checked after the last row, because a second base may stand in any of them.
  if (bases != 1) {
    out.error = bases == 0 ? "the ship has no base (o0)" : "the ship has more than one base";
    return out;
  }
  out.ship = std::move(grid);
  return out;
}

ShipFile read_ship_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  ShipFile out;
  if (!in) {
    out.error = path + ": cannot be read";
    return out;
  }
  // One byte beyond the limit is requested: 65536 bytes pass, while a 65537th shows the file is
  // too large without reading the rest.
  std::string text(kMaxShipFileBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxShipFileBytes) {
    out.error = path + ": larger than a ship file can be";
    return out;
  }
  out = parse_ship_text(text);
  if (!out.ship) out.error = path + ", " + out.error;
  return out;
}

// Empty cells become nothing between commas, the form parse_ship_text reads back as empty.
std::string format_ship(const ShipGrid& ship) {
  std::string out;
  for (int y = 0; y < ship.rows(); ++y) {
    for (int x = 0; x < ship.cols(); ++x) {
      if (x) out += ',';
      if (ship(y, x) != kEmptyCell) out += ship(y, x);
    }
    out += '\n';
  }
  return out;
}

}  // namespace game::sim
