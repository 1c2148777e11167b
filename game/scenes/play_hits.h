#pragma once

namespace game {

class globalFunctions;

// Gives the battle's templates and ship roots their hit, healer and prize components: every
// shot object "Fire" and the asteroid carry FireHit, the healer Heal, the prize and the
// asteroid prise_auto_destroy, the player root prise_hit_player. Runs once the controller's
// references are set.
void attach_hit_components(globalFunctions& gf);

}  // namespace game
