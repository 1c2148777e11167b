#include "engine/ads/rewarded_ad.h"

#include <algorithm>

#include "engine/ads/local_ad_provider.h"
#include "engine/core/hand_over.h"

namespace engine::ads {
namespace {

std::unique_ptr<AdProvider>& installed() {
  static std::unique_ptr<AdProvider> p;
  return p;
}

// Every live advert, to answer any_showing(); main loop only.
std::vector<const RewardedAd*>& live_adverts() {
  static std::vector<const RewardedAd*> v;
  return v;
}

}  // namespace

void set_provider(std::unique_ptr<AdProvider> provider) {
  installed() = std::move(provider);
}

AdProvider& provider() {
  if (!installed()) installed() = std::make_unique<LocalAdProvider>();
  return *installed();
}

// What the handed-over report reaches: the advert while it lives, and its handlers. Only the
// main loop touches it; other threads hold nothing but a weak pointer inside posted work.
struct RewardedAd::Shared {
  RewardedAd* advert = nullptr;
  std::vector<RewardHandler> handlers;
};

RewardedAd::RewardedAd(std::string unit_id)
    : unit_id_(std::move(unit_id)), shared_(std::make_shared<Shared>()) {
  shared_->advert = this;
  live_adverts().push_back(this);
  std::weak_ptr<Shared> weak = shared_;
  backend_ = provider().create_rewarded(unit_id_, [weak](const Reward& reward) {
    HandOver::post([weak, reward] {
      std::shared_ptr<Shared> s = weak.lock();
      if (!s || !s->advert) return;
      // A handler may add handlers or drop the advert: run a copy, stop once it is gone.
      auto handlers = s->handlers;
      for (auto& h : handlers) {
        if (!s->advert) return;
        h(*s->advert, reward);
      }
    });
  });
}

RewardedAd::~RewardedAd() {
  shared_->advert = nullptr;
  auto& live = live_adverts();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void RewardedAd::on_user_earned_reward(RewardHandler handler) {
  if (handler) shared_->handlers.push_back(std::move(handler));
}

void RewardedAd::load(const AdRequest& request) {
  if (backend_) backend_->load(request);
}

bool RewardedAd::is_loaded() const {
  return backend_ && backend_->is_loaded();
}

void RewardedAd::show() {
  if (backend_) backend_->show();
}

bool RewardedAd::is_showing() const {
  return backend_ && backend_->is_showing();
}

bool RewardedAd::any_showing() {
  for (const RewardedAd* a : live_adverts())
    if (a->is_showing()) return true;
  return false;
}

}  // namespace engine::ads
