/*
 * Plays fights in the real scene to a win or a loss and checks what the ending leaves behind:
 * level and storage globals, stars, the win and fail panels, the save file and the scene that
 * comes next. A test opens a fight, usually ends it by destroying one of the bases, then lets
 * about a second pass, because the panel opens later than the globals change. The buttons or the
 * back key then lead on to the level select, which may forward straight to a new fight.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/input.h"
#include "game/persistence/save_file.h"
#include "outcome_support.h"
#include "tests/game/persistence/test_support.h"
#include "tests/support/error_lines.h"

namespace game {
namespace {

using namespace battle_testing;
using G = GlobalVariables;

using LevelOutcome = OutcomeTest;

// A win has two stages. The enemy counts as destroyed at once, but the level advance and the move
// of collected parts into storage wait until the prize and asteroid groups are empty.
TEST_F(LevelOutcome, AWinWaitsForFallingPrizesAndTheAsteroidAndCannotBeLostMeanwhile) {
  open_fight(1);
  G::storage = {"A1^"};
  G::level_temp_storage = {"B0^"};
  engine::Object* prize = put_under(gf().Prizes_group, "prise");
  engine::Object* rock = put_under(gf().Astroids_group, "Astroid1");
  frames(20);  // shots on their way
  ASSERT_FALSE(shots_in_flight().empty());

  remove_parts(enemy_ship(), 100);  // the enemy's last part gone: its movement asks for the win
  frames(1);
  EXPECT_TRUE(G::enemy_destroyed);
  EXPECT_FALSE(collider_on(enemy_ship()));
  // The shots stay in the scene during the wait, but with collider and image off they can neither
  // hit nor be seen.
  for (engine::Object* shot : shots_in_flight()) {
    EXPECT_FALSE(shot->get_component<engine::Collider>()->enabled()) << shot->name();
    EXPECT_FALSE(image_shown(shot)) << shot->name();
  }
  // The player's base taken while the win waits changes nothing.
  player_base_destroyed();
  EXPECT_FALSE(G::player_destroyed);
  EXPECT_EQ(G::level_temp_storage, std::vector<std::string>{"B0^"});

  // One of the two things waited for is gone; five more frames must not complete the win while the
  // other remains.
  scene().destroy(prize);
  frames(5);
  EXPECT_EQ(G::level, 1) << "the asteroid is still there";
  scene().destroy(rock);
  frames(2);
  EXPECT_EQ(G::level, 2);
  EXPECT_EQ(G::level_max, 2);
  EXPECT_EQ(G::storage, (std::vector<std::string>{"A1^", "B0^"}));
  EXPECT_TRUE(G::level_temp_storage.empty());
  EXPECT_FALSE(shown(gf().UI_Win));
  // The level has already advanced here, while the panel still needs its delay of about a second.
  seconds(1.1f);
  EXPECT_TRUE(shown(gf().UI_Win));
  EXPECT_FALSE(shown(gf().UI_Fail));
}

TEST_F(LevelOutcome, AnEnemyDestroyedWithinASecondOfTheLossStillWins) {
  open_fight(1);
  player_base_destroyed();
  EXPECT_TRUE(G::player_destroyed);
  // Thirty frames are about half a second, so the enemy falls before the fail panel is due. The
  // two seconds run further down carry the test past that moment.
  frames(30);
  enemy_base_destroyed();
  EXPECT_TRUE(G::level_ended);
  EXPECT_EQ(G::level, 2);
  seconds(2);
  EXPECT_TRUE(shown(gf().UI_Win));
  EXPECT_FALSE(shown(gf().UI_Fail)) << "the pending fail panel does nothing after the win";
}

// Five parts are stored at positions 0 to 4, so the three collected ones take 5, 6 and 7. The
// earlier mark on position 2 stays in front of them.
TEST_F(LevelOutcome, CollectedPartsJoinTheStorageInOrderAndAreMarkedNew) {
  open_fight(1);
  G::storage = {"A0^", "A1^", "A2^", "B0^", "D0^"};
  G::level_temp_storage = {"E0^", "H0^", "C1^"};
  G::user_new_parts_storage_location = {2};
  G::user_collected_new_part = true;
  enemy_base_destroyed();
  EXPECT_EQ(G::user_new_parts_storage_location, (std::vector<int>{2, 5, 6, 7}));
  EXPECT_EQ(G::storage,
            (std::vector<std::string>{"A0^", "A1^", "A2^", "B0^", "D0^", "E0^", "H0^", "C1^"}));
  EXPECT_TRUE(G::user_has_new_part);
  EXPECT_FALSE(G::user_collected_new_part);
  seconds(1.1f);
  // Both panels get their new-part mark, whichever of them is shown.
  EXPECT_TRUE(gf().win_user_has_new_part->enabled());
  EXPECT_TRUE(gf().fail_user_has_new_part->enabled());
}

// The share left decides the stars: 3 of 10 lost leaves 70 percent, which is not above 70 and
// earns one star; 2 lost leaves 80 and earns two; none lost earns three.
TEST_F(LevelOutcome, StarsCountThePartsLeftWhenThePanelOpens) {
  struct Case {
    size_t lost;
    int stars;
  };
  for (const Case c : {Case{3, 1}, Case{2, 2}, Case{0, 3}}) {
    SCOPED_TRACE(::testing::Message() << c.lost << " of 10 parts lost");
    open_fight(1, ten_part_ship());
    ASSERT_EQ(gf().total_ship_parts, 10);
    remove_parts(player_ship(), c.lost);
    enemy_base_destroyed();
    seconds(1.1f);
    ASSERT_TRUE(shown(gf().UI_Win));
    EXPECT_EQ(gf().TXT_win_stars->text, std::to_string(c.stars));
    EXPECT_EQ(text_of("TXT_win_stars_caption"), c.stars == 1 ? "star earned" : "stars earned");
    EXPECT_EQ(stars_lit(), (std::vector<bool>{true, c.stars >= 2, c.stars >= 3}));
    EXPECT_EQ(G::levels_stars[1], c.stars);  // each case betters the one before
  }
}

TEST_F(LevelOutcome, ALevelKeepsItsBestStarsWhileThePanelShowsThisWin) {
  G::levels_stars[4] = 3;
  G::level_max = 4;
  open_fight(4, ten_part_ship());
  // Six of ten parts left is 60 percent, one star, which must not replace the three already
  // recorded.
  remove_parts(player_ship(), 4);
  engine::Log::clear();
  enemy_base_destroyed();
  seconds(1.1f);
  EXPECT_EQ(G::levels_stars[4], 3);
  EXPECT_EQ(gf().TXT_win_stars->text, "1");
  EXPECT_EQ(stars_lit(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(engine::Log::contains("4"));    // the index of the level won
  EXPECT_TRUE(engine::Log::contains("121"));  // the length of the star array
}

TEST_F(LevelOutcome, AWinIsSavedOnceItIsCompleteWithoutWaitingForTheNextScene) {
  open_fight(3, ten_part_ship());
  // Level 3 is won again with level 10 already open: the current level moves to 4, but the highest
  // one reached must not drop.
  G::level_max = 10;
  G::level_temp_storage = {"B2^"};
  enemy_base_destroyed();
  EXPECT_EQ(G::level, 4);
  EXPECT_EQ(G::level_max, 10);
  seconds(1.1f);
  ASSERT_TRUE(shown(gf().UI_Win));
  // Read from disk while the win panel is still up, so the save cannot have come from the level
  // select.
  auto saved = read_save_file(save_file_path());
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved.value().level_max, 10);
  ASSERT_TRUE(saved.value().levels_stars);
  EXPECT_EQ((*saved.value().levels_stars)[3], 3);
  ASSERT_TRUE(saved.value().storage);
  EXPECT_EQ(saved.value().storage->back(), "B2^");
}

// A win the disk has no room for is no win reported as saved: the panel says so, the win
// stays in memory, and the level select saves it once there is room.
TEST_F(LevelOutcome, AWinOnAFullDiskSaysItIsNotSavedAndIsSavedOnceThereIsRoom) {
  // The disk starts out refusing writes and works only once its trouble is set to None below.
  save_testing::TroubledDisk disk;
  SaveFileSystem::use(&disk);
  test_support::expect_error("Cannot save " + save_file_path() + ": Cannot write file");
  G::level_max = 3;
  open_fight(3);
  enemy_base_destroyed();
  seconds(1.1f);
  ASSERT_TRUE(shown(gf().UI_Win));
  frames(1);
  EXPECT_TRUE(shown("SaveProblemStrip"));
  EXPECT_EQ(text_of("SaveProblemStrip"), "Progress not saved: disk full");
  EXPECT_FALSE(std::filesystem::exists(save_file_path()));
  // The advance from 3 to 4 is held in memory although no file exists.
  EXPECT_EQ(G::level_max, 4);

  disk.trouble = save_testing::TroubledDisk::Trouble::None;
  press("BTN_win_levels");
  frames(1);
  ASSERT_EQ(scene().name(), "Levels");
  EXPECT_FALSE(shown("SaveProblemStrip"));
  auto saved = read_save_file(save_file_path());
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved.value().level_max, 4);
  EXPECT_EQ((*saved.value().levels_stars)[3], 3);
}

// The level counter goes to 121, one past the last, while the stars are credited to index 120, the
// level actually won.
TEST_F(LevelOutcome, WinningTheLastLevelOpensOnePastItAndOffersNoNextLevel) {
  G::level_max = 120;
  open_fight(120);
  enemy_base_destroyed();
  EXPECT_EQ(G::level, 121);
  EXPECT_EQ(G::level_max, 121);
  seconds(1.1f);
  ASSERT_TRUE(shown(gf().UI_Win));
  EXPECT_FALSE(shown("BTN_win_next"));
  EXPECT_TRUE(shown("BTN_win_levels"));
  EXPECT_EQ(G::levels_stars[120], 3);
  auto saved = read_save_file(save_file_path());
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved.value().level_max, 121);
}

TEST_F(LevelOutcome, ReplayAfterAWinPlaysTheSameLevelAgainAndKeepsTheAdvance) {
  G::level_max = 10;
  open_fight(3);
  enemy_base_destroyed();
  seconds(1.1f);
  press("BTN_win_replay");
  EXPECT_TRUE(engine::Log::contains("load levels"));
  // The win had moved the level on to 4; replay sets it back to 3 and leaves the highest level
  // alone.
  EXPECT_EQ(G::level, 3);
  EXPECT_EQ(G::level_max, 10);
  frames(2);  // the level select forwards to the fight at once
  EXPECT_EQ(scene().name(), "Play");
  EXPECT_EQ(gf().level_title->text, "Level 3");
  EXPECT_FALSE(G::level_ended);
}

TEST_F(LevelOutcome, ThePanelButtonsLeaveForTheLevelSelect) {
  struct Case {
    bool won;
    const char* button;
    int level_after;
    const char* next_scene;
  };
  // A win has already moved level 2 to 3 before a button is pressed, while a loss leaves it at 2.
  // An empty next scene means the level select stays open; only the restart is forwarded to a
  // fight.
  const Case cases[] = {
      {true, "BTN_win_levels", 3, ""},
      {true, "BTN_win_next", 3, ""},
      {false, "BTN_fail_levels", 2, ""},
      {false, "BTN_fail_restart", 2, "Play"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    G::level_max = 5;
    open_fight(2);
    if (c.won) {
      enemy_base_destroyed();
    } else {
      player_base_destroyed();
    }
    seconds(1.1f);
    engine::Log::clear();
    press(c.button);
    EXPECT_TRUE(engine::Log::contains("load levels"));
    EXPECT_EQ(G::level, c.level_after);
    // The button itself leads to the level select; any forwarding happens in the frame after.
    EXPECT_EQ(scene().name(), "Levels");
    frames(1);
    const bool forwarded = std::string(c.next_scene) == "Play";
    EXPECT_EQ(scene().name(), forwarded ? "Play" : "Levels");
  }
}

TEST_F(LevelOutcome, TheBackKeyDuringAFightPausesItAndThePauseLeadsToTheLevelSelect) {
  open_fight(1);
  frames(10);
  engine::Input::press_back();
  frames(1);
  EXPECT_TRUE(shown("UI_Pause"));
  EXPECT_EQ(scene().name(), "Play");
  press("BTN_pause_levels");
  EXPECT_TRUE(engine::Log::contains("load levels"));
  EXPECT_EQ(scene().name(), "Levels");
}

// With the fight lost, the back key leaves directly instead of opening the pause panel.
TEST_F(LevelOutcome, TheBackKeyOnTheFailPanelGoesToTheLevelSelect) {
  open_fight(1);
  player_base_destroyed();
  seconds(1.1f);
  ASSERT_TRUE(shown(gf().UI_Fail));
  engine::Input::press_back();
  frames(1);
  EXPECT_TRUE(engine::Log::contains("load levels"));
  EXPECT_EQ(scene().name(), "Levels");
}

// The box holds two lines: x drops out, y moves up, and each new value is written with a space
// after it. An empty update still pushes the lines up, leaving the lower one blank.
TEST_F(LevelOutcome, TheDataBoxShowsThePreviousLineAboveTheNewOne) {
  open_fight(1);
  gf().DataBox->text = "x\ny";
  gf().UpdateDataBox({"a", 1});
  EXPECT_EQ(gf().DataBox->text, "y\na 1 ");
  gf().UpdateDataBox({});
  EXPECT_EQ(gf().DataBox->text, "a 1 \n");
}

}  // namespace
}  // namespace game
