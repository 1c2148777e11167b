/*
 * Offers a revive in exchange for a rewarded advert. start creates the advert, attaches the reward
 * handler and begins loading; update keeps the revive button's caption and state in step with it.
 * Show_rewardedAd shows a loaded advert, and the ship is revived only when the reward is reported,
 * except in a development run, which revives directly. The controller must sit on the same object
 * as this component.
 */
#include "game/battle/google_ads.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/battle/global_functions.h"

#ifndef GRIDFLEET_REWARDED_AD_UNIT
// Used only when the build does not define its own ad unit.
#define GRIDFLEET_REWARDED_AD_UNIT "local-rewarded-revive"
#endif

namespace game {

std::string reward_amount_text(double amount) {
  return engine::shortest_text(amount);
}

google_ads::google_ads() : ads_reward(GRIDFLEET_REWARDED_AD_UNIT) {}

globalFunctions* google_ads::controller() {
  // Looked up on every call instead of being kept, so callers must be ready for null.
  return object() ? object()->get_component<globalFunctions>() : nullptr;
}

void google_ads::start() {
  rewardedAd = std::make_shared<engine::ads::RewardedAd>(ads_reward);
  // The handler captures this Ref and not a bare pointer, which lets it test whether the component
  // still exists.
  engine::Ref<google_ads> me(this);
  // The advert goes with this component, and its handlers with it: a reward reported after
  // the fight is left reaches nothing.
  rewardedAd->on_user_earned_reward(
      [me](engine::ads::RewardedAd& sender, const engine::ads::Reward& reward) {
        if (google_ads* ads = me.get()) ads->HandleUserEarnedReward(sender, reward);
      });
  // Loading starts after the handler is attached, so no reward can come before there is something
  // to receive it.
  rewardedAd->load(engine::ads::AdRequest::default_request());
}

void google_ads::update() {
  globalFunctions* gf = controller();
  engine::Object* button_object = gf ? gf->Btn_play_revive.get() : nullptr;
  if (!button_object || !button_object->active_in_hierarchy()) return;
  const bool dev = engine::Application::is_dev_run();
  const bool loaded = rewardedAd && rewardedAd->is_loaded();
  // The order decides: a loaded advert shows the ready caption even if one was shown before, and
  // the spent caption needs shown_ set with nothing loaded.
  const char* caption = dev      ? kDevCaption
                        : loaded ? kReadyCaption
                        : shown_ ? kSpentCaption
                                 : kLoadingCaption;
  if (auto* b = button_object->get_component<engine::Button>()) b->set_interactable(dev || loaded);
  if (engine::Object* t = button_object->find_child("Text"))
    if (auto* text = t->get_component<engine::Text>()) text->text = caption;
}

void google_ads::Show_rewardedAd() {
  globalFunctions* gf = controller();
  // A development run has no adverts: the revive comes at once.
  if (engine::Application::is_dev_run()) {
    if (gf) gf->reviveShip();
    return;
  }
  if (rewardedAd && rewardedAd->is_loaded()) {
    // Set only when an advert was ready, so a press while none is loaded leaves the loading
    // caption in place.
    shown_ = true;
    rewardedAd->show();
  }
}

void google_ads::HandleUserEarnedReward(engine::ads::RewardedAd&,
                                        const engine::ads::Reward& reward) {
  engine::Log::info("HandleRewardedAdRewarded event received for " +
                    reward_amount_text(reward.amount) + " " + reward.type);
  // The reward's amount and type are only logged; whatever they are, the report brings one call of
  // reviveShip.
  if (globalFunctions* gf = controller()) gf->reviveShip();
}

}  // namespace game
