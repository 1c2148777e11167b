/*
 * Sets the runtime's speed anew each frame from the player's choice and the fight's state, so a
 * panel, pause or advert brings it back to 1 with no call from them.
 */
#include "game/battle/fight_speed.h"

#include <string>

#include "engine/ads/rewarded_ad.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/persistence/settings_file.h"
#include "game/rules/global_variables.h"

namespace game {

void FightSpeed::start() {
  chosen_ = settings().fight_speed;
  show();
}

bool FightSpeed::in_play() const {
  const globalFunctions* gf = GF.get();
  if (!gf || GlobalVariables::level_ended || scene().paused()) return false;
  for (const auto& panel : {gf->UI_Win, gf->UI_Fail})
    if (panel && panel->active_self()) return false;
  return !engine::ads::RewardedAd::any_showing();
}

void FightSpeed::update() {
  engine::Runtime::get().set_speed(in_play() ? chosen_ : 1);
}

void FightSpeed::next_speed() {
  // Past the fastest speed the choice wraps round to the slowest.
  chosen_ = chosen_ >= kFastestFightSpeed ? kSlowestFightSpeed : chosen_ + 1;
  // The settings are read afresh, so saving changes the speed alone and keeps the other choices.
  Settings changed = settings();
  changed.fight_speed = chosen_;
  save_settings(changed);
  show();
}

void FightSpeed::show() {
  if (engine::Text* t = caption.get()) t->text = std::to_string(chosen_) + "x";
}

}  // namespace game
