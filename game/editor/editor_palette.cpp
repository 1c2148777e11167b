/*
 * Builds the list of codes from palette_parts() on the first call and returns that same vector on
 * later calls.
 */
#include "game/editor/editor_palette.h"

#include "game/rules/part_definitions.h"

namespace game {

const std::vector<std::string>& builder_palette_codes() {
  static const std::vector<std::string> codes = [] {
    std::vector<std::string> out;
    for (const PartDefinition* part : palette_parts())
      out.push_back(part->code());
    return out;
  }();
  return codes;
}

}  // namespace game
