/*
 * Checks the step from short text codes to part definitions, and the lists and figures derived
 * from those definitions. A cell code is a type letter, a level digit and a mark; a part code is
 * the same without the mark, and both lead to an entry of the definition table. The later tests
 * walk that table to check the panels, the guns' looks, the shot periods and the hull outlines.
 * They only read it, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/rules/cell_code.h"
#include "game/rules/part_definitions.h"

namespace game {
namespace {

TEST(CellCodeTest, ReadsEveryCodeOnceAndSaysWhatIsWrong) {
  const struct {
    const char* text;
    // The first failing step is reported, in the order length, type, level, mark. Three spaces
    // pass the length check and fail on the type; "A5^" has a known type but fails on the level.
    CodeError error;
  } cases[] = {
      {"A2^", CodeError::None}, {"o0>", CodeError::None},  {"O0V", CodeError::None},
      {"S8<", CodeError::None}, {"A2", CodeError::Length}, {"A2^^", CodeError::Length},
      {"", CodeError::Length},  {"X0^", CodeError::Type},  {"a0^", CodeError::Type},
      {"   ", CodeError::Type}, {"A5^", CodeError::Level}, {"Ax^", CodeError::Level},
      {"A0v", CodeError::Mark}, {"A0 ", CodeError::Mark},
  };
  for (const auto& c : cases) {
    // Starts as an error on purpose: a parse that succeeds without writing None would be caught.
    CodeError why = CodeError::Mark;
    const std::optional<CellCode> code = CellCode::parse(c.text, &why);
    EXPECT_EQ(why, c.error) << c.text;
    ASSERT_EQ(code.has_value(), c.error == CodeError::None) << c.text;
    if (code) {
      EXPECT_EQ(code->text(), c.text);
    }
  }
  const CellCode a2 = *CellCode::parse("A2>");
  EXPECT_EQ(a2.type(), "A");
  EXPECT_EQ(a2.level(), 2);
  EXPECT_EQ(a2.mark(), '>');
  EXPECT_EQ(a2.definition().name, "Triple fire");
}

// A part code alone, or the part of a cell code; the asteroid is in no ship.
TEST(CellCodeTest, PartCodesOfEntries) {
  EXPECT_EQ(PartCode::of_entry("B4^")->text(), "B4");
  EXPECT_EQ(PartCode::of_entry("B4")->text(), "B4");
  // Equal because the mark takes no part in a part code.
  EXPECT_EQ(PartCode::of_entry("B4^"), PartCode::of_entry("B4"));
  for (const char* no_part : {"B4x", "B9", "B", "Astroid0", "A0^_"})
    EXPECT_EQ(PartCode::of_entry(no_part), std::nullopt) << no_part;
  for (const PartDefinition& def : part_definitions()) {
    const std::optional<PartCode> code = PartCode::parse(def.code());
    ASSERT_EQ(code.has_value(), def.in_ships()) << def.code();
    if (code) {
      // Compares addresses: the code must lead to the table's own entry, not to an equal copy.
      EXPECT_EQ(&code->definition(), &def);
    }
  }
}

TEST(PartDefinitionsTest, TheStartPanelAndThePaletteShowTheirParts) {
  std::vector<std::string> tiles;
  for (const PartDefinition* p : tile_parts())
    tiles.push_back(p->code());
  EXPECT_EQ(tiles,
            (std::vector<std::string>{"O0", "A0", "A1", "A2", "A3", "A4", "B0", "B1", "B2", "B3",
                                      "B4", "D0", "E0", "E1", "E2", "C0", "C1", "H0"}));
  // The builder offers every part an enemy ship may hold, the enemy base first.
  const std::vector<const PartDefinition*> palette = palette_parts();
  // front() on an empty vector is undefined, so the test stops here first.
  ASSERT_FALSE(palette.empty());
  EXPECT_EQ(palette.front()->code(), "O0");
  // Counted from the table, so adding a ship part needs no new number here. The player base is
  // left out because enemies cannot hold it.
  size_t enemy_parts = 0;
  for (const PartDefinition& def : part_definitions())
    enemy_parts += def.in_ships() && !def.is_player_base() ? 1 : 0;
  EXPECT_EQ(palette.size(), enemy_parts);
}

TEST(PartDefinitionsTest, EveryGunHasTheLookOfItsShots) {
  for (const PartDefinition& p : part_definitions()) {
    if (p.gun) {
      EXPECT_NE(p.gun->look, nullptr) << p.type << p.level;
    }
  }
}

// For example 8 / 5 = 1.6 seconds and 8 / 2 = 4 seconds. A part without a gun, like a speed of
// zero, gives infinity, so its next shot never falls due.
TEST(PartDefinitionsTest, ShotPeriodIsEightOverTheSpeed) {
  EXPECT_FLOAT_EQ(shot_period(5.0f), 1.6f);
  EXPECT_FLOAT_EQ(find_part_definition("A", 4)->shot_period(), 1.6f);
  EXPECT_FLOAT_EQ(find_part_definition("C", 0)->shot_period(), 4.0f);
  EXPECT_EQ(find_part_definition("D", 0)->shot_period(), std::numeric_limits<float>::infinity());
  EXPECT_EQ(shot_period(0), std::numeric_limits<float>::infinity());
}

// Arcs are cut into their chords, both ends kept: the quarter round's arc of four chords and
// its corner.
TEST(PartDefinitionsTest, OutlinesCutArcsIntoChords) {
  const PartDefinition* s2 = find_part_definition("S", 2);
  ASSERT_NE(s2, nullptr);
  const std::vector<engine::Vec2> points = outline_points(s2->hull.outline);
  // Four chords have five end points, at indexes 0 to 4, and the corner adds the sixth. The ends
  // of the arc are compared with a tolerance, the corner exactly.
  ASSERT_EQ(points.size(), 6u);
  EXPECT_NEAR(points[0].x, -44, 1e-4);
  EXPECT_NEAR(points[0].y, 44, 1e-4);
  EXPECT_NEAR(points[4].x, 44, 1e-4);
  EXPECT_NEAR(points[4].y, -44, 1e-4);
  EXPECT_EQ(points[5], (engine::Vec2{-44, -44}));
}

}  // namespace
}  // namespace game
