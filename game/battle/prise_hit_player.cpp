#include "game/battle/prise_hit_player.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/battle/fight_stats.h"
#include "game/battle/global_functions.h"
#include "game/battle/object_pool.h"
#include "game/battle/prize_rules.h"
#include "game/rules/global_variables.h"
#include "game/rules/object_names.h"

namespace game {

void prise_hit_player::on_trigger_enter(engine::Collider& other) {
  engine::Object* piece = other.object();
  if (!piece || piece->tag() != kTagPrise) return;
  // Once the win has moved what was caught into storage, or the ship is a wreck, a prize
  // would be caught into nothing: it is not caught at all.
  if (GlobalVariables::level_ended || GlobalVariables::player_destroyed) return;
  // Retagged at once, so that a second contact in the same step cannot collect it again.
  piece->set_tag(std::string(kTagPriseCollected));
  if (auto code = collected_cell_code(piece->name())) {
    GlobalVariables::level_temp_storage.push_back(*code);
    GlobalVariables::user_collected_new_part = true;
    if (FightStats* stats = FightStats::of(GF.get())) stats->prize_caught();
  }
  if (engine::Object* prize = piece->parent()) ObjectPool::put_away(*prize);
  if (globalFunctions* gf = GF.get()) gf->PlayAudio("prise");
}

}  // namespace game
