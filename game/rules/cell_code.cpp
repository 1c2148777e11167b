/*
 * Reads two-character part codes and three-character cell codes into typed values that point at
 * rows of the part table. Both parsers check the length first and share read_part() for the letter
 * and digit; a cell code then has its direction mark checked. The first failed check decides the
 * reported error.
 */
#include "game/rules/cell_code.h"

namespace game {
namespace {

// Needs at least two characters, which both callers make sure of. `why` may be null.
std::optional<PartCode> read_part(std::string_view text, CodeError* why) {
  auto fail = [why](CodeError e) {
    if (why) *why = e;
    return std::optional<PartCode>();
  };
  const std::string_view type = text.substr(0, 1);
  // Level 0 stands for the whole type here, which tells an unknown letter from a level the type
  // lacks.
  const PartDefinition* first = find_part_definition(type, 0);
  if (!first || !first->in_ships()) return fail(CodeError::Type);
  const char digit = text[1];
  const PartDefinition* part =
      digit >= '0' && digit <= '9' ? find_part_definition(type, digit - '0') : nullptr;
  if (!part) return fail(CodeError::Level);
  if (why) *why = CodeError::None;
  return PartCode(*part);
}

}  // namespace

std::optional<PartCode> PartCode::parse(std::string_view text, CodeError* why) {
  if (text.size() != 2) {
    if (why) *why = CodeError::Length;
    return std::nullopt;
  }
  return read_part(text, why);
}

std::optional<PartCode> PartCode::of_entry(std::string_view text) {
  if (text.size() == 2) return parse(text);
  const std::optional<CellCode> cell = CellCode::parse(text);
  return cell ? std::optional<PartCode>(cell->part()) : std::nullopt;
}

bool is_direction_mark(char c) {
  return c == kMarkUp || c == kMarkRight || c == kMarkDown || c == kMarkLeft;
}

std::optional<CellCode> CellCode::parse(std::string_view text, CodeError* why) {
  if (text.size() != 3) {
    if (why) *why = CodeError::Length;
    return std::nullopt;
  }
  const std::optional<PartCode> part = read_part(text, why);
  if (!part) return std::nullopt;
  if (!is_direction_mark(text[2])) {
    if (why) *why = CodeError::Mark;
    return std::nullopt;
  }
  return CellCode(*part, text[2]);
}

}  // namespace game
