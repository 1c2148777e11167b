#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::ads {

// What the user earned by watching a rewarded advert to the end.
struct Reward {
  std::string type;
  double amount = 0;
};

// The options of a load; the game only ever asks for the default one.
struct AdRequest {
  static AdRequest default_request() { return {}; }
};

// One advert as a provider implements it. All calls come from the main loop.
class RewardedAdBackend {
 public:
  virtual ~RewardedAdBackend() = default;
  virtual void load(const AdRequest& request) = 0;
  virtual bool is_loaded() const = 0;
  virtual void show() = 0;
  // A full-screen advert of this backend is up.
  virtual bool is_showing() const = 0;
};

// A source of adverts. `report` is how a backend tells that the user earned a reward: safe to
// call from any thread, any number of times; the advert's handlers then run on the main loop.
class AdProvider {
 public:
  using ReportReward = std::function<void(const Reward&)>;
  virtual ~AdProvider() = default;
  virtual std::unique_ptr<RewardedAdBackend> create_rewarded(const std::string& unit_id,
                                                             ReportReward report) = 0;
};

// The provider new adverts come from; null puts back the local one (LocalAdProvider).
void set_provider(std::unique_ptr<AdProvider> provider);
AdProvider& provider();

// A rewarded advert for one advert unit, in the order a game uses it: create, add a handler to
// the reward event, load with a request, ask whether it is loaded, show.
class RewardedAd {
 public:
  using RewardHandler = std::function<void(RewardedAd& sender, const Reward& reward)>;

  explicit RewardedAd(std::string unit_id);
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;
  ~RewardedAd();

  const std::string& unit_id() const { return unit_id_; }
  // The handlers run on the main loop at the start of the frame after the provider reported,
  // whatever thread it reported from; never once this advert is gone.
  void on_user_earned_reward(RewardHandler handler);
  void load(const AdRequest& request);
  bool is_loaded() const;
  void show();
  bool is_showing() const;

  // True while any rewarded advert covers the screen: the game leaves the back key to it.
  static bool any_showing();

 private:
  struct Shared;
  std::string unit_id_;
  std::shared_ptr<Shared> shared_;
  std::unique_ptr<RewardedAdBackend> backend_;
};

}  // namespace engine::ads
