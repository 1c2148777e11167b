#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

inline constexpr std::string_view kSelectPartToRotate = "Please select part to rotate";
inline constexpr std::string_view kOnlyShapedDefenceRotates = "Only Shaped defence can be rotated";

// The direction mark a quarter turn clockwise further on: "^" > "V" "<" and "^" again. A
// text that is no mark reads as "^" (it is drawn at angle 0), so it turns to ">".
char next_direction_mark(char mark);

enum class RotationOutcome {
  Refused,  // with a message
  Ignored,  // a palette part: its part code has no direction mark
  Rotated,
};

struct RotationDecision {
  RotationOutcome outcome = RotationOutcome::Ignored;
  std::string message;  // for Refused
  std::string code;     // for Rotated: the new cell code

  bool operator==(const RotationDecision&) const = default;
};

// What the rotate button does to the part pressed last (absent: none, or it is gone).
RotationDecision decide_rotation(std::optional<std::string_view> selected_code);

}  // namespace game
