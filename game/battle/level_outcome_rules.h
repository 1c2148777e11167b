#pragma once

#include <string>
#include <vector>

namespace game {

// The arithmetic of a fight's end, apart from the scene: the battle controller applies it
// to the game state (level_outcome.cpp).

// The whole percentage of the player's non-base parts still on the ship: (100 c - 100) /
// total in integer division cut toward zero, c the ship root's child count (its health bar
// counts as one); 0 when the ship had no parts but its base.
int parts_left_percent(int child_count, int total_ship_parts);

// Stars of a win: 3 at exactly 100 %, 1 at 70 % or less, 2 otherwise (also above 100 %, a
// ship that gained parts); 1 whatever is left after a revive in the fight.
int stars_for_win(int child_count, int total_ship_parts, bool revive_used);

// A new array of `length` zeros with the first entries of `array` copied in (a negative
// length gives an empty array).
std::vector<int> ResizeIntArray(const std::vector<int>& array, int length);

// Stores the stars of level `level_won` at index level_won, keeping the larger of the old and
// the new count, so a level's stars never go down. An absent (empty) array is made with
// level_last + 1 entries; one too short is resized to that (or to the index, whichever is
// more). Returns the index written, or -1 for a level below 1.
int record_level_stars(std::vector<int>& levels_stars, int level_won, int stars, int level_last);

// The storage positions the parts collected in a fight take: storage_count, storage_count +
// 1, ... one for each collected part.
std::vector<int> new_storage_locations(int storage_count, int collected);

// The level an in-place restart plays: the current one, but never beyond the last level
// (after the last one is won `level` names one past it) nor below the first.
int restart_level(int level, int level_last);

// The win panel's words after its number of stars: "1 star earned", "2 stars earned".
const char* stars_caption(int stars);

// The fail panel's line above its advert button, before and after the fight's one revive.
inline constexpr const char* kReviveOfferText = "Continue this fight once with a new ship";
inline constexpr const char* kReviveUsedText = "This fight's one continue has been used";

}  // namespace game
