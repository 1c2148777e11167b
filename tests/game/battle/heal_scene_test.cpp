#include <gtest/gtest.h>

#include "hits_support.h"

namespace game {
namespace {

using namespace game::battle_testing;
using engine::Object;
using G = GlobalVariables;

// A healer at [2, 2]: a laser diagonally next to it at [1, 1] and one beside it at [2, 3],
// an active defence at [2, 1], a block two rows away at [0, 2], the base below at [3, 2].
ShipGrid healer_ship() {
  return player_grid(
      {{3, 2, "o0^"}, {2, 2, "H0^"}, {1, 1, "B0^"}, {2, 3, "B0^"}, {2, 1, "E0^"}, {0, 2, "D0^"}});
}

using Healer = HitsSceneTest;

TEST_F(Healer, RepairsTheBlockAroundItOncePassesOfMoreThanASecond) {
  open_fight(1, healer_ship());
  G::game_paused = true;
  gf().hide_all_fires();
  G::playerPartSts(1, 1) = 3;           // of 5
  G::playerPartSts(2, 3) = 1;           // of 5
  G::playerPartSts(0, 2) = 3;           // of 10, out of reach
  G::playerPartSts(3, 2) = 4;           // the base, of 10
  G::playerPartSts(2, 1) = 1;           // the active defence, of 2
  G::playerActiveDefenceSts(2, 1) = 5;  // its shield, of 25
  Object* diagonal = part("Player", "B0^", 1, 1);
  Object* beside = part("Player", "B0^", 2, 3);

  // Frames of 0.4 s: the healer's timer passes 1 s on the third, not before.
  frames(2, 0.4f);
  EXPECT_EQ(G::playerPartSts(1, 1), 3);
  frames(1, 0.4f);
  EXPECT_EQ(G::playerPartSts(1, 1), 5);  // 3 + 3, cut to 5
  EXPECT_FALSE(bar_shown(diagonal));
  EXPECT_EQ(G::playerPartSts(2, 3), 4);
  EXPECT_TRUE(bar_shown(beside));
  EXPECT_FLOAT_EQ(bar_fill(beside), 0.8f);
  EXPECT_EQ(G::playerPartSts(2, 1), 2);
  EXPECT_EQ(G::playerPartSts(0, 2), 3);
  EXPECT_EQ(G::playerPartSts(3, 2), 4);
  EXPECT_EQ(G::playerActiveDefenceSts(2, 1), 5);
  EXPECT_FALSE(bar_shown(player_ship()));

  // The next pass three frames later, not two.
  frames(2, 0.4f);
  EXPECT_EQ(G::playerPartSts(2, 3), 4);
  frames(1, 0.4f);
  EXPECT_EQ(G::playerPartSts(2, 3), 5);
  EXPECT_FALSE(bar_shown(beside));
}

TEST_F(Healer, AnEnemyHealerRepairsItsOwnShip) {
  // Level 35: a healer at [7, 4] behind the base, a shaped block at [8, 4] behind it.
  open_fight(35);
  G::game_paused = true;
  gf().hide_all_fires();
  G::enemyPartSts(8, 4) = 2;
  G::playerPartSts(3, 2) = 2;
  frames(3, 0.4f);
  EXPECT_EQ(G::enemyPartSts(8, 4), 5);
  EXPECT_EQ(G::playerPartSts(3, 2), 2);
}

}  // namespace
}  // namespace game
