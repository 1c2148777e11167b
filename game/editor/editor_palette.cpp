#include "game/editor/editor_palette.h"

namespace game {

const std::vector<std::string>& builder_palette_codes() {
  static const std::vector<std::string> codes = {
      "O0", "A0", "A1", "A2", "A3", "A4", "B0", "B1", "B2", "B3", "B4", "C0", "C1", "D0",
      "D1", "E0", "E1", "E2", "H0", "S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8"};
  return codes;
}

}  // namespace game
