#pragma once

namespace game {

class globalFunctions;

// Gives the ship roots their movement (the player's steering, the enemy's slide and sway) and
// the controller the back key. Runs once the controller's references are set.
void attach_fight_controls(globalFunctions& gf);

}  // namespace game
