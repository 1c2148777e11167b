/*
 * Follows a lost fight through the fail panel, the revive button, the countdown and the rebuilt
 * ship. A development run revives straight from the button; otherwise an advert must be watched to
 * its end first. Most of the advert tests use the timed local provider, while two install a
 * provider whose reward callback they call themselves, to choose the moment and the thread. A
 * provider or development flag is set before the fight is opened.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "engine/ads/local_ad_provider.h"
#include "engine/ads/rewarded_ad.h"
#include "engine/core/application.h"
#include "engine/core/input.h"
#include "game/battle/google_ads.h"
#include "game/battle/level_outcome_rules.h"
#include "game/battle/revive_countdown.h"
#include "outcome_support.h"

namespace game {
namespace {

using namespace battle_testing;
using G = GlobalVariables;

// A provider as a real advert network would be: ready at once, and its reward reported
// whenever (and from whichever thread) the test says.
class NetworkProvider : public engine::ads::AdProvider {
 public:
  // Showing this advert merely counts the call, so a reward can come only from a test calling the
  // stored callback.
  struct Backend : engine::ads::RewardedAdBackend {
    void load(const engine::ads::AdRequest&) override {}
    bool is_loaded() const override { return true; }
    void show() override { ++*shows; }
    bool is_showing() const override { return false; }
    std::shared_ptr<int> shows;
  };
  std::unique_ptr<engine::ads::RewardedAdBackend> create_rewarded(const std::string&,
                                                                  ReportReward r) override {
    *report = std::move(r);
    auto b = std::make_unique<Backend>();
    b->shows = shows;
    return b;
  }
  // Shared so that a test can keep its own handle after the provider has been moved into
  // set_provider. It holds an empty callback until create_rewarded stores the real one, so call it
  // only once the game has asked for an advert.
  std::shared_ptr<ReportReward> report = std::make_shared<ReportReward>();
  std::shared_ptr<int> shows = std::make_shared<int>(0);
};

class Revive : public OutcomeTest {
 protected:
  void SetUp() override {
    OutcomeTest::SetUp();
    engine::Application::set_dev_run(false);  // adverts, unless a test says otherwise
    engine::ads::LocalAdProvider::Settings s;
    // Longer than the 1.1 s that lose() waits, so a test can look at the button before the advert
    // is ready; 0.5 s more makes 1.6 s and passes the load.
    s.load_seconds = 1.5f;
    s.watch_seconds = 2;
    engine::ads::set_provider(std::make_unique<engine::ads::LocalAdProvider>(s));
  }
  void TearDown() override {
    // The provider and the development flag are set through static calls and would otherwise carry
    // over into the next test.
    engine::ads::set_provider(nullptr);
    engine::Application::set_dev_run(false);
    OutcomeTest::TearDown();
  }
  // The fail panel appears a while after the base is destroyed, hence the wait. A failed ASSERT
  // here leaves this helper but not the test that called it.
  void lose() {
    player_base_destroyed();
    seconds(1.1f);
    ASSERT_TRUE(shown(gf().UI_Fail));
  }
  std::string countdown() { return gf().CountDown->get_component<engine::Text>()->text; }
  bool advert_up() { return find("LocalAdvert_Screen") != nullptr; }
};

TEST_F(Revive, OnceAFightWithANewShipAfterACountdownAndOneStarAfter) {
  engine::Application::set_dev_run(true);
  open_fight(1);
  const engine::Vec2 start = gf().player_original_position;
  // Gives the ship a speed to lose, so that the zero checked after the loss is a real stop.
  player_body().set_velocity({300, 0});
  player_base_destroyed();
  EXPECT_EQ(player_body().velocity().x, 0) << "the wreck stops where it burns";
  EXPECT_FALSE(collider_on(player_ship()));
  seconds(1.1f);
  ASSERT_TRUE(shown(gf().UI_Fail));
  EXPECT_EQ(text_of("Btn_play_revive"), google_ads::kDevCaption);
  EXPECT_EQ(text_of("Offer"), kReviveOfferText);

  press("Btn_play_revive");  // a development run needs no advert
  EXPECT_FALSE(shown(gf().UI_Fail));
  EXPECT_TRUE(G::game_paused);
  EXPECT_TRUE(gf().revive_used);
  EXPECT_TRUE(engine::Log::contains("Revive"));
  EXPECT_TRUE(shown(gf().CountDown));
  EXPECT_EQ(countdown(), "3");
  EXPECT_EQ(player_ship()->position().x, start.x);
  seconds(1.1f);
  EXPECT_EQ(countdown(), "2");
  // 3.1 s since the press in all, just past the three one-second steps.
  seconds(2);
  EXPECT_FALSE(G::game_paused);
  EXPECT_FALSE(shown(gf().CountDown));
  EXPECT_EQ(plays("sounds/revive"), 1);
  EXPECT_EQ(static_cast<int>(parts_of(player_ship()).size()), gf().total_ship_parts);
  EXPECT_TRUE(collider_on(player_ship())) << "the revived base can be hit again";
  EXPECT_EQ(player_body().velocity().x, 0);

  // A second loss offers no second revive, and a revive asked for anyway does nothing.
  lose();
  EXPECT_FALSE(shown(gf().Btn_play_revive));
  EXPECT_EQ(text_of("Offer"), kReviveUsedText) << "nothing is offered that is gone";
  // Calls the revive directly because its button is hidden by now; the log count below stays at
  // the first revive's single entry.
  in_frame([this] { gf().reviveShip(); });
  EXPECT_TRUE(shown(gf().UI_Fail));
  EXPECT_EQ(log_count("Revive"), 1);
}

TEST_F(Revive, TheNewShipStartsStillWhereTheFightBeganHoweverTheWreckWasMoving) {
  engine::Application::set_dev_run(true);
  open_fight(1);
  const engine::Vec2 start = gf().player_original_position;
  lose();
  // Set after the loss has already stopped the ship, so the revive itself has to clear this speed.
  // The five frames after it let the wreck drift off, which gives the position checks something to
  // catch.
  player_body().set_velocity({300, 200});  // a wreck still on the move, for whatever reason
  frames(5);
  press("Btn_play_revive");
  // The waits add up: the second check comes 3.1 s after the press, when the countdown is over.
  for (float wait : {1.0f, 2.1f}) {  // during the countdown, and with the new ship built
    seconds(wait);
    EXPECT_NEAR(player_ship()->position().x, start.x, 0.01f) << wait;
    EXPECT_NEAR(player_ship()->position().y, start.y, 0.01f) << wait;
    EXPECT_EQ(player_body().velocity().x, 0) << wait;
    EXPECT_EQ(player_body().velocity().y, 0) << wait;
  }
  EXPECT_FALSE(G::game_paused);
  EXPECT_EQ(static_cast<int>(parts_of(player_ship()).size()), gf().total_ship_parts);
}

TEST_F(Revive, AWinAfterARevivedLossEarnsOneStar) {
  engine::Application::set_dev_run(true);
  open_fight(1);
  lose();
  press("Btn_play_revive");
  // Lets the countdown run out, so that the enemy falls in the resumed fight.
  seconds(3.1f);
  enemy_base_destroyed();
  seconds(1.1f);
  EXPECT_EQ(gf().TXT_win_stars->text, "1");
  EXPECT_EQ(stars_lit(), (std::vector<bool>{true, false, false}));
}

TEST_F(Revive, AFightLeftOrRestartedDuringTheCountdownGetsNoSecondShip) {
  engine::Application::set_dev_run(true);
  open_fight(1);
  lose();
  press("Btn_play_revive");
  seconds(1);
  // The restart comes with about two seconds of countdown left. Waiting three passes the moment it
  // would have ended, when a countdown that survived the restart would build another ship and play
  // the revive sound.
  in_frame([this] { gf().RestartLevel(); });
  seconds(3);
  EXPECT_FALSE(G::game_paused);
  EXPECT_FALSE(shown(gf().CountDown));
  EXPECT_EQ(static_cast<int>(parts_of(player_ship()).size()), gf().total_ship_parts)
      << "one ship, not the restart's and the revive's";
  EXPECT_EQ(plays("sounds/revive"), 0);

  lose();
  press("Btn_play_revive");
  seconds(1);
  engine::Input::press_back();  // the way out while the countdown runs: the pause panel
  frames(1);
  press("BTN_pause_levels");
  frames(1);
  EXPECT_EQ(scene().name(), "Levels");
  // The pause flag is static and outlives the scene, so leaving has to clear it.
  EXPECT_FALSE(G::game_paused) << "the pause must not follow the player out";
}

TEST_F(Revive, TheAdvertButtonWaitsForTheAdvertAndSaysSo) {
  open_fight(1);
  lose();  // 1.1 s in: the advert takes 1.5 s to load
  EXPECT_EQ(text_of("Btn_play_revive"), google_ads::kLoadingCaption);
  EXPECT_FALSE(interactable("Btn_play_revive"));
  // Goes straight to the component, since the button is not interactable yet and a press would not
  // test the component's own check.
  in_frame(
      [this] { scene().find("GlobalFunctions")->get_component<google_ads>()->Show_rewardedAd(); });
  EXPECT_FALSE(advert_up()) << "pressing before the load does nothing";
  seconds(0.5f);
  EXPECT_EQ(text_of("Btn_play_revive"), google_ads::kReadyCaption);
  EXPECT_TRUE(interactable("Btn_play_revive"));
  press("Btn_play_revive");
  EXPECT_TRUE(advert_up());
  EXPECT_EQ(text_of("LocalAdvert_Countdown"), "Reward in 2 s");
}

TEST_F(Revive, ClosingTheAdvertEarlyLeavesTheFailPanel) {
  open_fight(1);
  lose();
  seconds(0.5f);
  press("Btn_play_revive");
  // Half of the 2 s watch time, so the reward is not earned yet; the 3 s after closing would
  // reveal one that still arrived late.
  seconds(1);
  press("LocalAdvert_Close");
  seconds(3);
  EXPECT_FALSE(advert_up());
  EXPECT_TRUE(shown(gf().UI_Fail));
  EXPECT_FALSE(gf().revive_used);
  // Closing early uses the advert up: the button stays disabled although no revive was given.
  EXPECT_EQ(text_of("Btn_play_revive"), google_ads::kSpentCaption);
  EXPECT_FALSE(interactable("Btn_play_revive"));
}

TEST_F(Revive, TheBackKeyDuringTheAdvertClosesItAndStaysInTheFight) {
  open_fight(1);
  lose();
  seconds(0.5f);
  press("Btn_play_revive");
  // The advert takes the back key before the fight does, so the scene stays and the fail panel is
  // there again underneath.
  engine::Input::press_back();
  frames(2);
  EXPECT_EQ(scene().name(), "Play");
  EXPECT_FALSE(advert_up());
  EXPECT_TRUE(shown(gf().UI_Fail));
}

TEST_F(Revive, AnAdvertWatchedToTheEndRevives) {
  open_fight(1);
  lose();
  seconds(0.5f);
  press("Btn_play_revive");
  seconds(2.1f);
  EXPECT_TRUE(engine::Log::contains("HandleRewardedAdRewarded event received for 1 Revive"));
  EXPECT_TRUE(engine::Log::contains("Revive"));
  EXPECT_FALSE(advert_up());
  EXPECT_FALSE(shown(gf().UI_Fail));
  EXPECT_TRUE(shown(gf().CountDown));
}

TEST_F(Revive, ARewardFromAnotherThreadRevivesOnTheMainLoopOnlyFromTheFailPanelAndOnce) {
  auto provider = std::make_unique<NetworkProvider>();
  // Copied before the move below gives the provider away.
  auto report = provider->report;
  engine::ads::set_provider(std::move(provider));
  open_fight(1);
  auto reward_from_network = [report] {
    // Joining at once means the callback has returned before the next frame runs, which keeps the
    // order fixed although the call comes from another thread.
    std::thread network([report] { (*report)({"Revive", 1}); });
    network.join();
  };
  reward_from_network();  // during the fight: nothing to continue
  frames(1);
  // This reward is dropped, not saved up: after the loss below, revive_used is still false until
  // new reports are handled in a frame.
  EXPECT_FALSE(gf().revive_used);

  lose();
  reward_from_network();
  reward_from_network();  // reported twice
  EXPECT_FALSE(gf().revive_used) << "nothing happens off the main loop";
  frames(1);
  EXPECT_TRUE(gf().revive_used);
  EXPECT_EQ(log_count("Revive"), 1);
  // One report during the fight and two after the loss are each logged, yet one revive followed.
  // The count of 1 above also shows that log_count does not count these longer messages for
  // "Revive".
  EXPECT_EQ(log_count("HandleRewardedAdRewarded event received for 1 Revive"), 3);

  // Finishes the countdown, so that the second loss happens in a running fight with the revive
  // already used.
  seconds(3.1f);
  lose();
  reward_from_network();  // late: the fight's one revive is used
  frames(1);
  EXPECT_TRUE(shown(gf().UI_Fail));
  EXPECT_EQ(log_count("Revive"), 1);
}

TEST_F(Revive, ARewardArrivingAfterTheFightIsLeftReachesNothing) {
  auto provider = std::make_unique<NetworkProvider>();
  auto report = provider->report;
  engine::ads::set_provider(std::move(provider));
  open_fight(1);
  lose();
  // Reporting and leaving share one frame, so the fight is already being left when the main loop
  // would act on the reward.
  in_frame([this, report] {
    (*report)({"Revive", 1});
    gf().UI_BTN_LevelSelect();
  });
  frames(2);
  EXPECT_EQ(scene().name(), "Levels");
  EXPECT_FALSE(engine::Log::contains("Revive"));
  EXPECT_FALSE(G::game_paused);
}

}  // namespace
}  // namespace game
