#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game {

// The colour of a rarity ("Common", "Rare", "Epic"); a muted blue for any other text.
engine::Color rarity_color(const std::string& rarity);

// Gives a part template (or a palette source) the picture and rarity colours of its part
// code: the picture on its "part_image", the colour on its own image and its "part_bg".
void dress_part(engine::Object& part, const std::string& code);

// A part lies on its slot as large as the slot allows, a small margin kept all round:
// thumb-sized on the ship and in storage, smaller in the level builder's tight grid.
void fit_to_slot(engine::Object& part, const engine::Object& slot);

}  // namespace game
