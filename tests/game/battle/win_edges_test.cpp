// The edges of a won fight on the real "Play" scene: however the player leaves a fight whose
// enemy is destroyed, the save afterwards has the next level open, the level's stars and the
// parts caught; nothing of the fight arrives after its end.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "game/persistence/save_file.h"
#include "outcome_support.h"

namespace game {
namespace {

using namespace battle_testing;
using engine::Object;
using G = GlobalVariables;

// Where the fight stands when the player leaves it.
enum class When {
  OnTheWayToThePanel,  // the win declared, its panel a second away
  PrizeFalling,        // the enemy destroyed, a prize still falling
};

// How the player leaves.
enum class Way {
  BackKey,
  PauseLevels,          // the pause button, then the pause panel's Levels
  PauseRestart,         // the pause button, then the pause panel's Restart
  FocusLostThenLevels,  // the window loses focus, then the pause panel's Levels
  FocusLostThenClosed,  // the window loses focus, then is closed
  WindowClosed,         // the program ends: its runtime goes with the scene
  DevelopmentRestart,   // the development button restarting the level in place
};

struct Edge {
  const char* name;
  When when;
  Way way;
  int level_after;  // what `level` names once the player has left
};

void PrintTo(const Edge& e, std::ostream* os) {
  *os << e.name;
}

class WinEdges : public OutcomeTest, public ::testing::WithParamInterface<Edge> {
 protected:
  void SetUp() override {
    OutcomeTest::SetUp();
    // The "Next level" shortcut and the restart buttons are there.
    engine::Application::set_dev_run(true);
  }

  // A fight on level 1 with one prize caught: released on the player's base, the physics
  // reports the contact in the same frame.
  void open_and_catch() {
    open_fight(1);
    in_frame([this] { gf().relese_part("Enemy_B2^_1-3", player_ship()->position(), "B2"); });
    ASSERT_EQ(G::level_temp_storage, std::vector<std::string>{"B2^"});
  }
  // A prize released far to the side of the player's ship, high up: it falls for a third of
  // a second before it leaves the screen.
  void drop_prize_aside() {
    in_frame([this] { gf().relese_part("Enemy_A0^_1-4", {-450, 1800}, "A0"); });
    ASSERT_EQ(gf().Prizes_group->child_count(), 1);
  }
  void bring_to(When when) {
    if (when == When::PrizeFalling) drop_prize_aside();
    press("button_NextLevel");
    ASSERT_TRUE(G::enemy_destroyed);
    ASSERT_EQ(G::level_ended, when == When::OnTheWayToThePanel);
    frames(3);
    ASSERT_FALSE(shown(gf().UI_Win));
    if (when == When::PrizeFalling) {
      ASSERT_EQ(gf().Prizes_group->child_count(), 1);
    }
  }
  void leave(Way way) {
    switch (way) {
      case Way::BackKey:
        engine::Input::press_back();
        frames(1);
        break;
      case Way::PauseLevels:
        press("BTN_pause");
        press("BTN_pause_levels");
        break;
      case Way::PauseRestart:
        press("BTN_pause");
        press("BTN_pause_restart");
        break;
      case Way::FocusLostThenLevels:
        engine::Input::lose_focus();
        frames(1);
        press("BTN_pause_levels");
        break;
      case Way::FocusLostThenClosed:
        engine::Input::lose_focus();
        frames(1);
        runtime_.reset();
        break;
      case Way::WindowClosed:
        runtime_.reset();
        break;
      case Way::DevelopmentRestart:
        press("BTN_RestartLevel");
        break;
    }
    if (runtime_) frames(2);
  }
};

TEST_P(WinEdges, LeavingAWonFightKeepsTheWholeWin) {
  const Edge& e = GetParam();
  open_and_catch();
  bring_to(e.when);
  leave(e.way);

  EXPECT_EQ(G::level, e.level_after);
  EXPECT_EQ(G::level_max, 2);
  EXPECT_EQ(G::levels_stars[1], 3);
  EXPECT_EQ(G::storage, std::vector<std::string>{"B2^"}) << "the prize still falling is lost";
  auto saved = read_save_file(save_file_path());
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved.value().level_max, 2);
  ASSERT_TRUE(saved.value().levels_stars);
  EXPECT_EQ((*saved.value().levels_stars)[1], 3);
  ASSERT_TRUE(saved.value().storage);
  EXPECT_EQ(*saved.value().storage, std::vector<std::string>{"B2^"});
  EXPECT_TRUE(saved.value().user_has_new_part);
  if (runtime_ && e.level_after == 1) {
    // The level just won is fought again, from its start.
    EXPECT_EQ(scene().name(), "Play");
    EXPECT_EQ(gf().level_title->text, "Level 1");
    EXPECT_FALSE(G::enemy_destroyed);
    EXPECT_FALSE(G::level_ended);
    EXPECT_GT(enemy_ship()->child_count(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WinEdges,
    ::testing::Values(
        Edge{"BackKeyBeforeThePanel", When::OnTheWayToThePanel, Way::BackKey, 2},
        Edge{"WindowClosedBeforeThePanel", When::OnTheWayToThePanel, Way::WindowClosed, 2},
        Edge{"FocusLostThenClosedBeforeThePanel", When::OnTheWayToThePanel,
             Way::FocusLostThenClosed, 2},
        Edge{"RestartBeforeThePanel", When::OnTheWayToThePanel, Way::DevelopmentRestart, 1},
        Edge{"PauseLevelsWhilePrizesFall", When::PrizeFalling, Way::PauseLevels, 2},
        Edge{"PauseRestartWhilePrizesFall", When::PrizeFalling, Way::PauseRestart, 1},
        Edge{"FocusLostThenLevelsWhilePrizesFall", When::PrizeFalling, Way::FocusLostThenLevels, 2},
        Edge{"WindowClosedWhilePrizesFall", When::PrizeFalling, Way::WindowClosed, 2},
        Edge{"RestartWhilePrizesFall", When::PrizeFalling, Way::DevelopmentRestart, 1}),
    [](const ::testing::TestParamInfo<Edge>& edge) { return std::string(edge.param.name); });

using FightEnd = OutcomeTest;

TEST_F(FightEnd, AfterTheWinPanelTheDevelopmentRestartPlaysTheLevelJustWon) {
  engine::Application::set_dev_run(true);
  G::level_max = 4;
  open_fight(3);
  enemy_base_destroyed();
  seconds(1.1f);
  ASSERT_TRUE(shown(gf().UI_Win));
  EXPECT_EQ(G::level, 4);
  press("BTN_RestartLevel");
  EXPECT_EQ(G::level, 3);
  EXPECT_EQ(G::level_max, 4);
  EXPECT_EQ(G::levels_stars[3], 3);
  EXPECT_EQ(gf().level_title->text, "Level 3");
  EXPECT_FALSE(shown(gf().UI_Win));
  EXPECT_FALSE(G::level_ended);

  // The restarted fight wins again as any fight does.
  enemy_base_destroyed();
  EXPECT_EQ(G::level, 4);
  seconds(1.1f);
  EXPECT_TRUE(shown(gf().UI_Win));
}

TEST_F(FightEnd, ARestartInPlaceLeavesNoPrizeOrAsteroidOfTheFightBefore) {
  engine::Application::set_dev_run(true);
  open_fight(1);
  in_frame([this] {
    gf().add_astroid();
    gf().relese_part("Enemy_A0^_1-4", {-450, 1500}, "A0");
  });
  ASSERT_EQ(gf().Astroids_group->child_count(), 1);
  ASSERT_EQ(gf().Prizes_group->child_count(), 1);
  G::astroid_shown_percentage = 100;  // the new fight rolls for its own asteroid
  press("BTN_RestartLevel");
  EXPECT_EQ(gf().Astroids_group->child_count(), 0);
  EXPECT_EQ(gf().Prizes_group->child_count(), 0);
  EXPECT_TRUE(gf().is_invoking("add_astroid"));
  seconds(6);
  EXPECT_EQ(gf().Astroids_group->child_count(), 1) << "the new fight's asteroid";
  EXPECT_TRUE(G::level_temp_storage.empty());
}

// A fight that has ended, won or lost, gets no asteroid, though its call was made at the start.
TEST_F(FightEnd, NoAsteroidComesOnceTheFightHasEnded) {
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    G::restore_initial_state();
    G::astroid_shown_percentage = 100;
    open_fight(1, std::nullopt, 7);
    ASSERT_TRUE(gf().is_invoking("add_astroid"));
    if (won) {
      enemy_base_destroyed();
    } else {
      player_base_destroyed();
    }
    for (int i = 0; i < 6 * 60; ++i) {
      frames(1);
      ASSERT_EQ(gf().Astroids_group->child_count(), 0) << "frame " << i;
    }
    EXPECT_TRUE(shown(won ? gf().UI_Win : gf().UI_Fail));
    if (won) {
      EXPECT_EQ(G::levels_stars[1], 3);
    }
  }
}

TEST_F(FightEnd, APrizeCaughtWhileTheWinWaitsReachesStorageAndNoneIsCaughtAfter) {
  open_fight(1);
  // Released above the player's base: it falls onto the ship some frames later.
  const engine::Vec2 above = player_ship()->position() + engine::Vec2{0, 300};
  in_frame([&] { gf().relese_part("Enemy_B2^_1-3", above, "B2"); });
  enemy_base_destroyed();
  ASSERT_FALSE(G::level_ended) << "the win waits for the falling prize";
  seconds(1);
  EXPECT_TRUE(G::level_ended);
  EXPECT_EQ(G::storage, std::vector<std::string>{"B2^"});

  // After the storage step (the panel not up yet) a prize on the ship is not caught.
  in_frame([this] { gf().relese_part("Enemy_A0^_1-4", player_ship()->position(), "A0"); });
  frames(2);
  EXPECT_TRUE(G::level_temp_storage.empty());
  EXPECT_EQ(G::storage, std::vector<std::string>{"B2^"});
  seconds(1);
  ASSERT_TRUE(shown(gf().UI_Win));
  auto saved = read_save_file(save_file_path());
  ASSERT_TRUE(saved.ok());
  ASSERT_TRUE(saved.value().storage);
  EXPECT_EQ(*saved.value().storage, std::vector<std::string>{"B2^"});
}

TEST_F(FightEnd, TheBareEnemyOfALostFightSoundsItsExplosionOnce) {
  open_fight(1);
  player_base_destroyed();
  seconds(1.1f);
  ASSERT_TRUE(shown(gf().UI_Fail));
  const int before = plays("sounds/ShipExplosion");
  remove_parts(enemy_ship(), 100);  // a shot or the asteroid takes the enemy's last part
  seconds(3);
  EXPECT_EQ(plays("sounds/ShipExplosion") - before, 1);
  EXPECT_FALSE(G::enemy_destroyed) << "the fight stays lost";
  EXPECT_EQ(G::level, 1);
}

}  // namespace
}  // namespace game
