#include "game/battle/back_to_level_select.h"

#include "engine/ads/rewarded_ad.h"
#include "engine/platform/input.h"

namespace game {

void BackToLevelSelect::update() {
  if (!engine::Input::back_pressed() || engine::ads::RewardedAd::any_showing()) return;
  if (globalFunctions* gf = GF.get()) gf->UI_BTN_LevelSelect();
}

}  // namespace game
