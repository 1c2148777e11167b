#pragma once

#include <memory>
#include <string>

#include "engine/ads/rewarded_ad.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class globalFunctions;

// The rewarded advert of a fight: loaded when the fight starts, shown when the player asks to
// continue after a loss, and the ship revived once the advert reports the reward. Sits on the
// battle controller's object.
class google_ads : public engine::ComponentOf<google_ads> {
 public:
  google_ads();

  // The advert unit, a setting of the build (GRIDFLEET_REWARDED_AD_UNIT).
  std::string ads_reward;
  std::shared_ptr<engine::ads::RewardedAd> rewardedAd;

  void start() override;
  // Keeps the fail panel's continue button in step with the advert: pressable only once
  // there is an advert to show, and saying so.
  void update() override;

  void Show_rewardedAd();
  void HandleUserEarnedReward(engine::ads::RewardedAd& sender, const engine::ads::Reward& reward);

  // The caption of the continue button while the advert is loading, ready, or spent.
  static constexpr const char* kLoadingCaption = "Advert loading...";
  static constexpr const char* kReadyCaption = "Watch an advert to continue";
  static constexpr const char* kDevCaption = "Continue";
  static constexpr const char* kSpentCaption = "Closed early: no continue";

 private:
  globalFunctions* controller();
  bool shown_ = false;
};

// The reward amount as the reward log line writes it: the shortest decimal form that reads
// back to the same double ("1", "0.5", "1e+21").
std::string reward_amount_text(double amount);

}  // namespace game
