#pragma once

namespace game {

class globalFunctions;

// Gives the battle's templates and ship roots their hit, healer and prize components: every
// shot object "Fire" and the asteroid carry FireHit, the healer Heal, the prize
// prise_auto_destroy, the player root and every part template prise_hit_player (the
// collectors sit on the root's and the parts' own colliders, never on an extra child).
// Runs once the controller's references are set.
void attach_hit_components(globalFunctions& gf);

}  // namespace game
