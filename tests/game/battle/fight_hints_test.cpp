// The first fights' hints: each shows until the player has done what it says, stays clear of
// the player's ship, goes in the frame it is done, and is remembered in the settings file.
#include "game/battle/fight_hints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/platform/files.h"
#include "game/battle/ship_movement.h"
#include "game/persistence/settings_file.h"
#include "outcome_support.h"

namespace game {
namespace {

using namespace game::battle_testing;
using engine::Object;
using engine::Vec2;
using G = GlobalVariables;

class FightHintsTest : public OutcomeTest {
 protected:
  bool hint_shown(const std::string& name) {
    Object* o = find(name);
    return o && o->active_in_hierarchy();
  }
  Settings on_disk() { return parse_settings(engine::Files::read(settings_file_path()).bytes); }
  // The hint's box and the player's ship's, in interface units: apart.
  void expect_clear_of_ship(const std::string& name) {
    Object* hint = find(name);
    ASSERT_NE(hint, nullptr);
    const Vec2 at = hint->rect()->anchored_position;
    const Vec2 half = hint->rect()->size * 0.5f;
    for (Object* part : parts_of(player_ship())) {
      const Vec2 p = part->position() - Vec2{0, 960};
      const bool apart = p.x + 44 < at.x - half.x || p.x - 44 > at.x + half.x ||
                         p.y + 44 < at.y - half.y || p.y - 44 > at.y + half.y;
      EXPECT_TRUE(apart) << name << " covers " << part->name();
    }
  }
};

TEST_F(FightHintsTest, DragToSteerUntilTheShipIsFirstSteered) {
  open_fight(1);
  frames(2);
  EXPECT_TRUE(hint_shown("Hint_steer"));
  expect_clear_of_ship("Hint_steer");
  // A finger pulls the ship: in that frame the hint goes, and it is kept as done.
  engine::Input::touch_down(1, {700, 1500});
  frames(1);
  EXPECT_FALSE(hint_shown("Hint_steer"));
  EXPECT_TRUE(on_disk().hint_steer_done);
  engine::Input::touch_up(1, {700, 1500});
  frames(1);
}

// Once done, a hint stays away from every later fight, whatever the save holds.
TEST_F(FightHintsTest, DoneHintsStayAway) {
  Settings done = settings();
  done.hint_steer_done = done.hint_prize_done = done.hint_parts_done = true;
  save_settings(done);
  open_fight(1);
  frames(2);
  EXPECT_FALSE(hint_shown("Hint_steer"));
  in_frame([&] { gf().relese_part("Enemy_A0^_6-3", {-400, 1300}, "A0"); });
  frames(1);
  EXPECT_FALSE(hint_shown("Hint_prize"));
  in_frame([&] { gf().relese_part("Enemy_B1^_6-3", player_ship()->position(), "B1"); });
  enemy_base_destroyed();
  frames(400);
  ASSERT_TRUE(shown("UI_Win"));
  EXPECT_FALSE(hint_shown("Caught_parts"));
}

TEST_F(FightHintsTest, TouchAPrizeWhileOneFallsUntilOneIsCaught) {
  open_fight(1);
  G::game_paused = false;
  frames(2);
  EXPECT_FALSE(hint_shown("Hint_prize"));
  // One falls far from the ship: the hint shows, clear of the ship.
  in_frame([&] { gf().relese_part("Enemy_A0^_6-3", {-400, 1300}, "A0"); });
  frames(1);
  EXPECT_TRUE(hint_shown("Hint_prize"));
  expect_clear_of_ship("Hint_prize");
  EXPECT_FALSE(on_disk().hint_prize_done);
  // Caught: gone by the next frame, and done.
  in_frame([&] { gf().relese_part("Enemy_S2>_6-3", player_ship()->position(), "S2"); });
  frames(1);
  EXPECT_FALSE(hint_shown("Hint_prize"));
  EXPECT_TRUE(on_disk().hint_prize_done);
}

TEST_F(FightHintsTest, AHintMovesOutOfTheWayOfTheShip) {
  const std::vector<float>& heights = FightHints::hint_heights();
  const Vec2 size{460, 340};
  // Where the fight starts the first place is free; a ship steered up into it sends the hint
  // higher, one steered higher still to the bottom.
  EXPECT_EQ(FightHints::clear_height(size, {{-88, -780}, {88, -580}}), heights[0]);
  EXPECT_EQ(FightHints::clear_height(size, {{-88, -200}, {88, 0}}), heights[1]);
  EXPECT_EQ(FightHints::clear_height(size, {{-88, -100}, {88, 200}}), heights[2]);
  // Off to the side, it is in nobody's way.
  EXPECT_EQ(FightHints::clear_height(size, {{330, -200}, {480, 0}}), heights[0]);
  // A second hint keeps clear of the first as well.
  const FightHints::Box first{{-230, heights[0] - 170}, {230, heights[0] + 170}};
  EXPECT_EQ(FightHints::clear_height({820, 120}, {{-88, -780}, {88, -580}}, {first}), heights[1]);
}

TEST_F(FightHintsTest, TheFirstWinWithACaughtPartShowsItAndPointsAtTheEditor) {
  open_fight(1);
  in_frame([&] { gf().relese_part("Enemy_B1^_6-3", player_ship()->position(), "B1"); });
  in_frame([&] { gf().relese_part("Enemy_A0^_6-3", player_ship()->position(), "A0"); });
  enemy_base_destroyed();
  frames(90);
  ASSERT_TRUE(shown("UI_Win"));
  EXPECT_TRUE(hint_shown("Caught_parts"));
  EXPECT_EQ(find("Caught_0")->get_component<engine::Image>()->picture, "images/B1");
  EXPECT_EQ(find("Caught_1")->get_component<engine::Image>()->picture, "images/A0");
  EXPECT_FALSE(find("Caught_2")->get_component<engine::Image>()->enabled());
  EXPECT_NE(find("Caught_parts")
                ->find_child("Text")
                ->get_component<engine::Text>()
                ->text.find("ship editor"),
            std::string::npos);
  EXPECT_TRUE(on_disk().hint_parts_done);
  // Kept in the settings file only: the save holds nothing of it.
  const std::string save = engine::Files::read(engine::Files::data_dir() + "/save.dat").bytes;
  EXPECT_EQ(save.find("hint"), std::string::npos);
}

TEST_F(FightHintsTest, AWinWithNothingCaughtLeavesTheHintForLater) {
  open_fight(1);
  enemy_base_destroyed();
  frames(90);
  ASSERT_TRUE(shown("UI_Win"));
  EXPECT_FALSE(hint_shown("Caught_parts"));
  EXPECT_FALSE(settings().hint_parts_done);
}

}  // namespace
}  // namespace game
