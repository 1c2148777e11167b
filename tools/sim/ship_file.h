#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/rules/grid.h"

namespace game::sim {

// A player's ship as text: five rows of five comma-separated cells, each a cell code
// ("A2^", the base "o0^") or empty, one row a line; blank lines and lines starting with '#'
// are skipped.
//   ,,A4^,,
//   ,A2^,o0^,A2^,
struct ShipFile {
  std::optional<ShipGrid> ship;
  std::string error;  // "line 3: ..." when the text is no ship
};

// Checks every cell against the part catalogue and wants exactly one player base.
ShipFile parse_ship_text(std::string_view text);
// The same from a file; errors start with the path.
ShipFile read_ship_file(const std::string& path);
// A ship the way parse_ship_text reads it.
std::string format_ship(const ShipGrid& ship);

}  // namespace game::sim
