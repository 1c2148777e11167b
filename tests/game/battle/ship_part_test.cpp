#include "game/battle/ship_part.h"

#include <gtest/gtest.h>

#include "play_scene_support.h"

namespace game {
namespace {

using namespace game::battle_testing;
using engine::Object;

using ShipParts = PlaySceneTest;

// Every part the assembly builds, its shield and the base carry their name's reading; a
// base named plainly again (as for a revive or a rebuild) reads as no part until it is
// named as one again.
TEST_F(ShipParts, BuiltPartsCarryTheirReadingAndARenameIsReadAgain) {
  open_fight(1, player_grid({{3, 2, "o0^"}, {2, 2, "E1^"}, {3, 1, "A2>"}}));
  struct Case {
    Object* what;
    const char* cell;
    int y, x;
  };
  Object* e1 = part("Player", "E1^", 2, 2);
  ASSERT_NE(e1, nullptr);
  for (const Case& c :
       {Case{part("Player", "A2>", 3, 1), "A2>", 3, 1}, Case{e1, "E1^", 2, 2},
        Case{e1->find_child("Player_E1^_2-2"), "E1^", 2, 2}, Case{player_ship(), "o0^", 3, 2}}) {
    ASSERT_NE(c.what, nullptr) << c.cell;
    const ShipPart* read = ShipPart::of(*c.what);
    ASSERT_NE(read, nullptr) << c.what->name();
    EXPECT_TRUE(read->name().in_grid(5, 5));
    EXPECT_EQ(read->name().ship, "Player");
    EXPECT_EQ(read->name().y, c.y);
    EXPECT_EQ(read->name().x, c.x);
    ASSERT_TRUE(read->code()) << c.what->name();
    EXPECT_EQ(read->code()->text(), c.cell);
  }
  const ShipPart* base = ShipPart::of(*player_ship());
  player_ship()->set_name("Player");
  EXPECT_FALSE(base->name().valid);
  EXPECT_FALSE(base->code());
  player_ship()->set_name("Player_o0^_3-2");
  EXPECT_TRUE(base->name().valid);
  EXPECT_EQ(base->code()->text(), "o0^");
}

}  // namespace
}  // namespace game
