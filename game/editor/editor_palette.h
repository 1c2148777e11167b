#pragma once

#include <string>
#include <vector>

namespace game {

// The part codes the level builder's palette offers, in palette order (the part table's
// palette slots): one source object and one builder slot each.
const std::vector<std::string>& builder_palette_codes();

}  // namespace game
