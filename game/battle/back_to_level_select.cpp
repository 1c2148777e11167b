#include "game/battle/back_to_level_select.h"

#include "engine/ads/rewarded_ad.h"
#include "engine/core/input.h"
#include "game/battle/fight_pause.h"

namespace game {

void BackToLevelSelect::update() {
  if (!engine::Input::back_pressed() || engine::ads::RewardedAd::any_showing()) return;
  globalFunctions* gf = GF.get();
  if (!gf) return;
  // While the fight runs the key opens (or closes) the pause panel instead.
  if (auto* pause = gf->object()->get_component<FightPause>(); pause && pause->takes_back_key())
    return;
  gf->UI_BTN_LevelSelect();
}

}  // namespace game
