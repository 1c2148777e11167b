#include "game/editor/rotation_rules.h"

namespace game {

char next_direction_mark(char mark) {
  switch (mark) {
    case '>':
      return 'V';
    case 'V':
      return '<';
    case '<':
      return '^';
    default:
      return '>';
  }
}

RotationDecision decide_rotation(std::optional<std::string_view> selected_code) {
  if (!selected_code) return {RotationOutcome::Refused, std::string(kSelectPartToRotate), {}};
  const std::string_view code = *selected_code;
  // Only a three-character cell code has a mark to turn; a shorter one is never rotated.
  if (code.size() < 3) return {RotationOutcome::Ignored, {}, {}};
  if (code[0] != 'S') return {RotationOutcome::Refused, std::string(kOnlyShapedDefenceRotates), {}};
  std::string turned(code);
  turned[2] = next_direction_mark(code[2]);
  return {RotationOutcome::Rotated, {}, turned};
}

}  // namespace game
