/*
 * Checks how a ship grid turns into a flat list of cells, each with its offset, angle and picture.
 * Cells come out row by row, and offsets count whole cells to the right and up from an origin,
 * which is either the ship's base or the centre of the grid. Rows grow downwards while "up" grows
 * upwards, so the row difference changes sign.
 */
#include "game/rules/ship_layout.h"

#include <gtest/gtest.h>

#include "game/rules/ship_grid.h"

namespace game {
namespace {

TEST(ShipLayoutTest, DefaultShipAroundItsBase) {
  const std::vector<ShipCellLayout> cells =
      ship_layout(default_player_ship(), ShipLayoutOrigin::Base);
  ASSERT_EQ(cells.size(), 4u);
  const struct {
    int y, x;
    const char* cell;
    // With the base at row 3, column 2, the cell at row 2, column 2 gets right 2 - 2 = 0 and up 3
    // - 2 = 1.
    float right, up;
    bool base;
    const char* picture;
  } expected[] = {{2, 2, "A4^", 0, 1, false, "images/A4"},
                  {3, 1, "A2^", -1, 0, false, "images/A2"},
                  {3, 2, "o0^", 0, 0, true, "images/o0"},
                  {3, 3, "A2^", 1, 0, false, "images/A2"}};
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i].y, expected[i].y);
    EXPECT_EQ(cells[i].x, expected[i].x);
    EXPECT_EQ(cells[i].cell, expected[i].cell);
    EXPECT_EQ(cells[i].right, expected[i].right) << cells[i].cell;
    EXPECT_EQ(cells[i].up, expected[i].up) << cells[i].cell;
    EXPECT_EQ(cells[i].base, expected[i].base) << cells[i].cell;
    EXPECT_EQ(cells[i].picture, expected[i].picture);
  }
}

TEST(ShipLayoutTest, MarksTurnPartsAndOddTextIsLeftOut) {
  EnemyShipGrid grid(10, 10, std::nullopt);
  grid(0, 0) = "O0^";
  grid(0, 1) = "S1>";
  grid(1, 0) = "S1<";
  grid(1, 1) = "S1V";
  grid(2, 2) = "S1?";
  grid(3, 3) = "   ";
  grid(4, 4) = "A2^\r";  // a CR that stuck to an item: not a part
  grid(5, 5) = "";
  const std::vector<ShipCellLayout> cells = ship_layout(grid, ShipLayoutOrigin::Base);
  // The three marked parts, the base and "S1?" remain. An unknown mark keeps the part and gives it
  // angle 0, whereas extra characters or blank text drop the cell.
  ASSERT_EQ(cells.size(), 5u);
  EXPECT_EQ(cells[1].angle, -90);
  EXPECT_EQ(cells[2].angle, 90);
  EXPECT_EQ(cells[3].angle, 180);
  EXPECT_EQ(cells[4].angle, 0);
  // The enemy's row 1 lies one cell below its base in the grid.
  EXPECT_EQ(cells[2].up, -1);
}

// With empty cells included, index = row * 5 + column, so 12 is the centre cell at row 2, column
// 2.
TEST(ShipLayoutTest, GridCentreListsEveryCellWhenAsked) {
  const std::vector<ShipCellLayout> cells =
      ship_layout(default_player_ship(), ShipLayoutOrigin::GridCentre, true);
  ASSERT_EQ(cells.size(), 25u);
  EXPECT_EQ(cells[0].right, -2);
  EXPECT_EQ(cells[0].up, 2);
  EXPECT_TRUE(cells[0].empty);
  EXPECT_EQ(cells[0].picture, "");
  EXPECT_EQ(cells[12].cell, "A4^");
  EXPECT_EQ(cells[12].right, 0);
  EXPECT_EQ(cells[12].up, 0);
  EXPECT_EQ(cells[24].right, 2);
  EXPECT_EQ(cells[24].up, -2);
}

// The base search falls back to row 0, column 0, so the part at row 1, column 2 lies 2 to the
// right and 1 down.
TEST(ShipLayoutTest, GridWithoutBaseLaysOutAroundTheFirstCell) {
  ShipGrid grid(5, 5, std::string(kEmptyCell));
  grid(1, 2) = "A0^";
  const std::vector<ShipCellLayout> cells = ship_layout(grid, ShipLayoutOrigin::Base);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0].right, 2);
  EXPECT_EQ(cells[0].up, -1);
}

}  // namespace
}  // namespace game
