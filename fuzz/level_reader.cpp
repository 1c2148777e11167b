// Feeds arbitrary bytes to the level file reader. Seeds: assets/levels/*.txt and
// tests/fixtures/levels/*.txt.
//
// Besides never crashing, a text the reader accepts must survive being written again: the
// level written from its parts (as the level builder writes one) reads back to the same
// parts, in both ways the game reads levels.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "game/rules/grid.h"
#include "game/rules/level_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Refused texts are logged; thousands of runs a second need no terminal.
  engine::Log::set_quiet(true);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (bool keep_unterminated_row : {false, true}) {
    const std::optional<std::vector<game::LevelCell>> cells =
        game::read_level_cells(text, "fuzz", keep_unterminated_row);
    if (!cells) continue;
    game::EnemyShipGrid grid(game::kLevelRows, game::kLevelColumns);
    for (const game::LevelCell& c : *cells) {
      if (!grid.contains(c.y, c.x)) __builtin_trap();
      grid(c.y, c.x) = c.code;
    }
    const std::string written = game::format_level_file(grid);
    for (bool keep : {false, true}) {
      const auto again = game::read_level_cells(written, "fuzz", keep);
      if (!again || *again != *cells) __builtin_trap();
    }
  }
  engine::Log::clear();
  return 0;
}
