/*
 * Reads a part object's name back into its pieces by cutting at underscores.
 */
#include "game/battle/battle_names.h"

namespace game {

namespace {

int digit_at(std::string_view text, size_t i) {
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return -1;
  return text[i] - '0';
}

}  // namespace

std::optional<PartName> read_part_name(std::string_view name) {
  size_t first = name.find('_');
  if (first == std::string_view::npos) return std::nullopt;
  size_t second = name.find('_', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  std::string_view position = name.substr(second + 1);
  // Drops whatever follows a third underscore.
  position = position.substr(0, position.find('_'));
  PartName p;
  p.ship = std::string(name.substr(0, first));
  p.code = std::string(name.substr(first + 1, second - first - 1));
  // An empty code, as in "Enemy__2-3", leaves the type empty and the level -1.
  p.type = p.code.substr(0, 1);
  p.level = digit_at(p.code, 1);
  p.y = digit_at(position, 0);
  // Index 2 skips the separator, and one digit is read: "2-3" gives y 2, x 3, but "2-13" gives x
  // 1.
  p.x = digit_at(position, 2);
  return p;
}

}  // namespace game
