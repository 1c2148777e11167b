#pragma once

#include <memory>
#include <string>

#include "engine/ads/rewarded_ad.h"

namespace engine::ads {

// Adverts without a network: each one is a LocalAdvert in the running scene (see there).
class LocalAdProvider : public AdProvider {
 public:
  struct Settings {
    float load_seconds = 1.5f;  // from load() to is_loaded()
    float watch_seconds = 5;    // the countdown of the stand-in advert
    Reward reward{"Revive", 1};
  };

  LocalAdProvider() = default;
  explicit LocalAdProvider(Settings settings) : settings_(std::move(settings)) {}

  std::unique_ptr<RewardedAdBackend> create_rewarded(const std::string& unit_id,
                                                     ReportReward report) override;
  const Settings& settings() const { return settings_; }

 private:
  Settings settings_;
};

}  // namespace engine::ads
