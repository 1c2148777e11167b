#include "game/rules/ship_grid.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/rules/global_variables.h"

namespace game {
namespace {

using GV = GlobalVariables;

TEST(ShipGridTest, AngleOfEveryMark) {
  const std::pair<const char*, int> cases[] = {{"^", 0}, {">", -90}, {"V", 180}, {"<", 90},
                                               {"v", 0}, {"", 0},    {"^^", 0},  {" ", 0}};
  for (const auto& [mark, angle] : cases)
    EXPECT_EQ(get_angle(mark), angle) << mark;
}

TEST(ShipGridTest, LevelDigitReadings) {
  const struct {
    const char* cell;
    int parsed;
    int value;
  } cases[] = {{"A4^", 4, 4},  {"O0^", 0, 0}, {"S8>", 8, 8},
               {"Ax^", 0, -1}, {"A", 0, -1},  {"   ", 0, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(parse_level_digit(c.cell), c.parsed) << c.cell;
    EXPECT_EQ(level_digit_value(c.cell), c.value) << c.cell;
  }
  EXPECT_EQ(part_code("A2^"), "A2");
}

TEST(ShipGridTest, BaseOfTheDefaultShipIsBelowTheMinigun) {
  EXPECT_EQ(get_ShipBase("Player", default_player_ship()), std::make_pair(3, 2));
}

TEST(ShipGridTest, BaseSearchInRowOrder) {
  ShipGrid none(5, 5, "   ");
  none(1, 1) = "A0^";
  EXPECT_EQ(get_ShipBase("Player", none), std::make_pair(0, 0));

  ShipGrid two = none;
  two(2, 4) = "o0^";
  two(3, 0) = "O0^";
  EXPECT_EQ(get_ShipBase("Player", two), std::make_pair(2, 4));

  // Any "o" or "O" in the text counts, wherever it stands.
  ShipGrid inside = none;
  inside(4, 3) = "xOx";
  EXPECT_EQ(get_ShipBase("Player", inside), std::make_pair(4, 3));
}

TEST(ShipGridTest, EnemyBaseSearchSkipsAbsentCells) {
  EnemyShipGrid grid(10, 10, std::nullopt);
  EXPECT_EQ(get_ShipBase("Enemy", grid), std::make_pair(0, 0));
  grid(0, 0) = "   ";
  grid(7, 9) = "O0^";
  EXPECT_EQ(get_ShipBase("Enemy", grid), std::make_pair(7, 9));
}

TEST(ShipMeasuresTest, PowerAndDefenceOfKnownShips) {
  const struct {
    std::vector<std::string> parts;
    float power;
    float defence;
  } cases[] = {
      {{}, 0.0f, 0.0f},
      {{"A4^", "A2^", "o0^", "A2^"}, 4.5f, 19.0f},  // the default ship
      {{"B4^"}, 31.2f, 5.0f},                       // 312.5 -> 312
      {{"B2^"}, 3.8f, 5.0f},                        // 37.5 -> 38
      {{"B1^"}, 5.2f, 5.0f},                        // 52.5 -> 52
      {{"A1^"}, 0.9f, 3.0f},
      {{"E2^"}, 0.0f, 105.0f},
      {{"C0^", "C1>"}, 0.0f, 10.0f},            // anti-lasers have no strength
      {{"D0", "S3", "H0", "O0"}, 0.0f, 31.0f},  // part codes work as well as cell codes
  };
  for (const auto& c : cases) {
    std::string label;
    for (const auto& p : c.parts)
      label += p + " ";
    EXPECT_EQ(GV::Get_ship_power(c.parts), c.power) << label;
    EXPECT_EQ(GV::Get_ship_defence(c.parts), c.defence) << label;
  }
}

TEST(ShipMeasuresTest, PowerSumsInSinglePrecisionBeforeRounding) {
  // 1.875 + 1.3125 + 1.3125 = 4.5 exactly; one more Basic fire (0.375) makes 48.75 -> 49.
  EXPECT_EQ(GV::Get_ship_power({"A4^", "A2^", "A2^", "A0^"}), 4.9f);
  // Two Laser blasts: 625 stays 62.5.
  EXPECT_EQ(GV::Get_ship_power({"B4^", "B4^"}), 62.5f);
  // Two Double fires are 1.75 exactly (1.8 after rounding), but in single precision
  // 8 / 3.5 comes out a little high and the sum a little low: 17.499998 -> 17. The level
  // select shows 1.7 for level 3, so the arithmetic has to stay in float.
  EXPECT_EQ(GV::Get_ship_power({"A1^", "A1^"}), 1.7f);
  // A non-digit level reads as level 0.
  EXPECT_EQ(GV::Get_ship_power({"Ax^"}), GV::Get_ship_power({"A0^"}));
}

}  // namespace
}  // namespace game
