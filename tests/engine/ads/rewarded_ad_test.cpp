/*
 * Tests rewarded adverts from load to reward, on a runtime stepped by hand in fixed frames. The
 * fixture installs a local provider that loads in 1 s and plays for 2 s; a test makes an advert,
 * runs frames until it is loaded, shows it and runs more frames. A finished advert's reward is
 * reported into the HandOver queue, and the next frame passes it to the handler, which stores it
 * in rewards_. The last test swaps in a provider that reports from another thread, to check that
 * the same queue brings the reward back to the main one.
 */
#include "engine/ads/rewarded_ad.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "engine/ads/local_ad_provider.h"
#include "engine/ads/local_advert.h"
#include "engine/core/hand_over.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace {

using engine::Runtime;
using engine::ads::AdRequest;
using engine::ads::LocalAdProvider;
using engine::ads::Reward;
using engine::ads::RewardedAd;

// A quarter is exact in binary, so frame times add up without rounding: 4 frames are exactly 1 s
// and 8 exactly 2 s, which the boundary checks below depend on.
constexpr float kFrame = 0.25f;

class Adverts : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::set_quiet(true);
    engine::Log::clear();
    LocalAdProvider::Settings s;
    s.load_seconds = 1;
    s.watch_seconds = 2;
    s.reward = {"Revive", 1};
    engine::ads::set_provider(std::make_unique<LocalAdProvider>(s));
    runtime_.register_scene("S", [](engine::Scene&) {});
    runtime_.load_scene("S");
  }
  // The advert goes first, while the provider that served it is still installed.
  void TearDown() override {
    advert_.reset();
    engine::ads::set_provider(nullptr);
    engine::Log::set_quiet(false);
  }
  // An advert as the game makes it, with a handler that keeps what it was given.
  void make_advert() {
    // A second call replaces the advert of the first, as the loop over both ways of closing does.
    advert_ = std::make_unique<RewardedAd>("unit-test-1");
    advert_->on_user_earned_reward([this](RewardedAd& sender, const Reward& r) {
      EXPECT_EQ(&sender, advert_.get());
      EXPECT_EQ(std::this_thread::get_id(), main_thread_);
      rewards_.push_back(r);
    });
    advert_->load(AdRequest::default_request());
  }
  void frames(int n) { runtime_.run_frames(n, kFrame); }
  engine::Object* find(const char* name) { return runtime_.current_scene().find(name); }
  std::string countdown() {
    engine::Object* o = find("LocalAdvert_Countdown");
    return o ? o->get_component<engine::Text>()->text : "<none>";
  }

  Runtime runtime_;
  std::unique_ptr<RewardedAd> advert_;
  std::vector<Reward> rewards_;
  // Taken when the fixture is constructed, on the thread that also runs the frames; the handler
  // compares its own thread with it.
  std::thread::id main_thread_ = std::this_thread::get_id();
};

TEST_F(Adverts, ShowBeforeTheLoadDoesNothingAndAfterItShowsTheCountdown) {
  make_advert();
  frames(4);  // 1 s: a delay is over only once strictly more has passed
  EXPECT_FALSE(advert_->is_loaded());
  // This early call must not be remembered: the fifth frame brings the load to 1.25 s and
  // completes it, yet no advert may appear until show() is called again.
  advert_->show();
  frames(1);
  EXPECT_FALSE(advert_->is_showing());
  EXPECT_EQ(find("LocalAdvert_Screen"), nullptr);
  EXPECT_TRUE(advert_->is_loaded());

  advert_->show();
  EXPECT_TRUE(advert_->is_showing());
  EXPECT_TRUE(RewardedAd::any_showing());
  EXPECT_EQ(countdown(), "Reward in 2 s");
  frames(2);
  EXPECT_EQ(countdown(), "Reward in 2 s");  // 1.5 s left, shown rounded up
  // Five frames are 1.25 s, so 0.75 s is left and rounds up to 1.
  frames(3);
  EXPECT_EQ(countdown(), "Reward in 1 s");
  EXPECT_TRUE(rewards_.empty());
}

TEST_F(Adverts, WatchedToTheEndTheRewardReachesTheHandlerOnTheMainLoopOnce) {
  make_advert();
  frames(5);
  advert_->show();
  frames(8);  // the last frame of the countdown: reported, handed over, not yet run
  EXPECT_TRUE(rewards_.empty());
  EXPECT_EQ(engine::HandOver::pending(), 1u);
  frames(1);
  ASSERT_EQ(rewards_.size(), 1u);
  EXPECT_EQ(rewards_[0].type, "Revive");
  EXPECT_DOUBLE_EQ(rewards_[0].amount, 1);
  EXPECT_FALSE(advert_->is_showing());
  EXPECT_EQ(find("LocalAdvert_Screen"), nullptr);

  // One showing per advert.
  EXPECT_FALSE(advert_->is_loaded());
  advert_->show();
  // 12 frames are 3 s, more than the 2 s countdown and the hand-over frame, so a second showing
  // would have added a reward by now.
  frames(12);
  EXPECT_EQ(rewards_.size(), 1u);
}

TEST_F(Adverts, ClosedEarlyByItsButtonOrTheBackKeyNoRewardComes) {
  for (bool by_back_key : {false, true}) {
    SCOPED_TRACE(by_back_key ? "back key" : "close button");
    rewards_.clear();
    make_advert();
    frames(5);
    advert_->show();
    frames(2);
    // The back key needs one frame more than the button: the advert still shows after the frame
    // that sees the key and is gone after the next.
    if (by_back_key) {
      engine::Input::press_back();
      frames(1);
      EXPECT_TRUE(advert_->is_showing()) << "the back key's frame still belongs to the advert";
    } else {
      find("LocalAdvert_Close")->get_component<engine::Button>()->click();
    }
    frames(1);
    EXPECT_FALSE(advert_->is_showing());
    EXPECT_FALSE(RewardedAd::any_showing());
    // Runs well past the 1.5 s that were left on the countdown, so a reward that was merely late
    // would be caught.
    frames(12);
    EXPECT_TRUE(rewards_.empty());
    EXPECT_EQ(find("LocalAdvert_Screen"), nullptr);
  }
}

TEST_F(Adverts, AReportThatArrivesAfterTheAdvertIsGoneRunsNoHandler) {
  make_advert();
  frames(5);
  advert_->show();
  frames(8);
  EXPECT_EQ(engine::HandOver::pending(), 1u);
  // The report is already queued here, and the handler captures the fixture and compares the
  // sender with advert_, so the queued call has to notice that its advert is gone.
  advert_.reset();  // the scene ended between the report and the next frame
  frames(1);
  EXPECT_TRUE(rewards_.empty());
  EXPECT_EQ(find("LocalAdvert"), nullptr);
}

// A provider of the kind a real advert network would be: it reports from its own thread.
class ThreadedProvider : public engine::ads::AdProvider {
 public:
  // Does nothing and claims to be loaded, since the test makes the report itself without showing
  // an advert.
  struct Backend : engine::ads::RewardedAdBackend {
    void load(const AdRequest&) override {}
    bool is_loaded() const override { return true; }
    void show() override {}
    bool is_showing() const override { return false; }
  };
  std::unique_ptr<engine::ads::RewardedAdBackend> create_rewarded(const std::string&,
                                                                  ReportReward r) override {
    *report = std::move(r);
    return std::make_unique<Backend>();
  }
  // Shared, so that the test can still reach the callback after the provider has been moved into
  // set_provider. It is filled in when an advert is created.
  std::shared_ptr<ReportReward> report = std::make_shared<ReportReward>();
};

TEST_F(Adverts, APluggedInProviderReportingFromItsOwnThreadReachesTheHandlerOnTheMainLoop) {
  auto provider = std::make_unique<ThreadedProvider>();
  auto report = provider->report;
  engine::ads::set_provider(std::move(provider));
  make_advert();
  std::thread network([report] { (*report)(Reward{"coins", 2.5}); });
  // Joining first means the report has certainly been made, so the empty list below shows that it
  // waits for a frame and not that the thread was slow.
  network.join();
  EXPECT_TRUE(rewards_.empty());
  frames(1);
  ASSERT_EQ(rewards_.size(), 1u);
  EXPECT_EQ(rewards_[0].type, "coins");
  EXPECT_DOUBLE_EQ(rewards_[0].amount, 2.5);
}

}  // namespace
