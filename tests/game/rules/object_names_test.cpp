/*
 * Checks that object names are built in a fixed text format and that the same format reads back
 * into fields. Names are split at "_" and a grid position inside a field at "-", so one string
 * carries a ship, a cell code and a place, or a shot and its damage. The first test compares
 * composed strings; the others feed literal names to the parsers, including malformed ones, and
 * compare the defaults and flags that come back. The tests share no state and can run in any
 * order.
 */
#include "game/rules/object_names.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(ObjectNamesTest, ComposedNames) {
  // The functions that take two names keep the front of the first and the position of the second:
  // "Player_E1^_2-2" moved to "Storage_7" becomes "Player_E1^_7". A builder name holds a part code
  // without a mark, so its copy also gains "^": "Builder_A2_3" put on "Slot_5-2" gives
  // "Builder_A2^_5-2".
  const std::pair<std::string, std::string> cases[] = {
      {part_object_name(kShipPlayer, "A2^", 3, 1), "Player_A2^_3-1"},
      {part_object_name(kShipEnemy, "O0^", 0, 9), "Enemy_O0^_0-9"},
      {shot_name(kShipPlayer, 25), "PlayerFire_25"},
      {shot_name(kShipEnemy, 0), "EnemyFire_0"},
      {storage_object_name("S3>", 12), "Storage_S3>_12"},
      {builder_object_name("A2", 3), "Builder_A2_3"},
      {builder_copy_name("Builder_A2_3", "Slot_5-2"), "Builder_A2^_5-2"},
      {moved_part_name("Storage_A2^_4", "Slot_0-4"), "Storage_A2^_0-4"},
      {moved_part_name("Player_E1^_2-2", "Storage_7"), "Player_E1^_7"},
      {with_cell_code("Storage_S1^_2-3", "S1>"), "Storage_S1>_2-3"},
      {with_cell_code("Player_S0V_4", "S0<"), "Player_S0<_4"},
      {grid_slot_name(9, 0), "Slot_9-0"},
      {storage_slot_name(24), "Storage_24"},
      {builder_slot_name(0), "builder_0"},
  };
  for (const auto& [made, expected] : cases)
    EXPECT_EQ(made, expected);
}

TEST(ObjectNamesTest, PartNamesReadBack) {
  const struct {
    const char* name;
    // Says only that three fields were found, not that they hold anything: "__" splits into three
    // empty fields and is valid.
    bool valid;
    const char* ship;
    const char* cell;
    // Each half is read on its own, so one bad half leaves the other intact: "2-" gives 2 and 0,
    // while "2-3-4" gives 2 and 0 because "3-4" is not a number.
    int y, x;
    // True only when both halves are numbers. It tells a real "0-0" from zeros that merely stand
    // in for unreadable text.
    bool position_read;
    bool in_enemy_grid;  // may index a 10 x 10 grid
  } cases[] = {
      {"Player_A2^_3-1", true, "Player", "A2^", 3, 1, true, true},
      {"Enemy_O0^_9-9", true, "Enemy", "O0^", 9, 9, true, true},
      {"Builder_D0^_0-0", true, "Builder", "D0^", 0, 0, true, true},
      // More fields than three: the third is still the position.
      {"Enemy_A1^_2-3_extra", true, "Enemy", "A1^", 2, 3, true, true},
      // Not a number reads as 0, and the name is no grid position.
      {"Enemy_A1^_x-3", true, "Enemy", "A1^", 0, 3, false, false},
      {"Enemy_A1^_2-", true, "Enemy", "A1^", 2, 0, false, false},
      {"Enemy_A1^_23", true, "Enemy", "A1^", 0, 0, false, false},
      {"Enemy_A1^_+2-3", true, "Enemy", "A1^", 0, 3, false, false},
      {"Enemy_A1^_2-3-4", true, "Enemy", "A1^", 2, 0, false, false},
      // Read, but outside the grid: nothing may be indexed with it.
      {"Enemy_A1^_10-3", true, "Enemy", "A1^", 10, 3, true, false},
      {"Enemy_A1^_99999999999-1", true, "Enemy", "A1^", 0, 1, false, false},
      // Fewer than three fields: not a part.
      {"Enemy_A1^", false, "", "", 0, 0, false, false},
      {"PlayerFire_3", false, "", "", 0, 0, false, false},
      {"Enemy", false, "", "", 0, 0, false, false},
      {"", false, "", "", 0, 0, false, false},
      {"__", true, "", "", 0, 0, false, false},
  };
  for (const auto& c : cases) {
    const PartObjectName n = parse_part_object_name(c.name);
    EXPECT_EQ(n.valid, c.valid) << c.name;
    EXPECT_EQ(n.ship, c.ship) << c.name;
    EXPECT_EQ(n.cell, c.cell) << c.name;
    EXPECT_EQ(n.y, c.y) << c.name;
    EXPECT_EQ(n.x, c.x) << c.name;
    EXPECT_EQ(n.position_read, c.position_read) << c.name;
    // A failed read is refused even where its fallback would fit: "Enemy_A1^_23" yields 0 and 0
    // but is in no grid.
    EXPECT_EQ(n.in_grid(10, 10), c.in_enemy_grid) << c.name;
  }
  // The player's grid is smaller.
  EXPECT_TRUE(parse_part_object_name("Player_A2^_4-4").in_grid(5, 5));
  // The limits are exclusive: row 5 is one past the last row, 4, of a grid of five.
  EXPECT_FALSE(parse_part_object_name("Player_A2^_5-4").in_grid(5, 5));
}

TEST(ObjectNamesTest, TypeAndLevelOfAPartName) {
  const struct {
    const char* name;
    const char* type;
    // An unreadable level is -1 here, which keeps it apart from the real level 0 of "o0^".
    int level;
  } cases[] = {{"Enemy_B4^_1-1", "B", 4},
               {"Player_o0^_3-2", "o", 0},
               {"Enemy_Bx^_1-1", "B", -1},
               {"Enemy__1-1", "", -1}};
  for (const auto& c : cases) {
    const PartObjectName n = parse_part_object_name(c.name);
    EXPECT_EQ(n.type(), c.type) << c.name;
    EXPECT_EQ(n.level(), c.level) << c.name;
  }
}

TEST(ObjectNamesTest, ShotNamesReadBack) {
  const struct {
    const char* name;
    const char* fire_name;
    // A leading minus is accepted, so damage can be negative, while trailing text or a number too
    // large for an int gives 0.
    int damage;
    // The whole fire name has to match: "PlayerFireX" begins like a player's shot yet belongs to
    // neither side.
    bool player, enemy;
  } cases[] = {
      {"PlayerFire_3", "PlayerFire", 3, true, false},
      {"EnemyFire_25", "EnemyFire", 25, false, true},
      {"PlayerFire_0", "PlayerFire", 0, true, false},
      // No "_": the whole name, and one point of damage (an asteroid clone).
      {"Astroid1", "Astroid1", 1, false, false},
      {"PlayerFire", "PlayerFire", 1, true, false},
      // A second field that is not a number deals nothing.
      {"PlayerFire_x", "PlayerFire", 0, true, false},
      {"PlayerFire_", "PlayerFire", 0, true, false},
      {"PlayerFire_3x", "PlayerFire", 0, true, false},
      {"EnemyFire_99999999999", "EnemyFire", 0, false, true},
      {"EnemyFire_-2", "EnemyFire", -2, false, true},
      {"Astroid_D1^", "Astroid", 0, false, false},
      {"PlayerFireX_3", "PlayerFireX", 3, false, false},
  };
  for (const auto& c : cases) {
    const ShotName s = parse_shot_name(c.name);
    EXPECT_EQ(s.fire_name, c.fire_name) << c.name;
    EXPECT_EQ(s.damage, c.damage) << c.name;
    EXPECT_EQ(s.from_player(), c.player) << c.name;
    EXPECT_EQ(s.from_enemy(), c.enemy) << c.name;
  }
}

TEST(ObjectNamesTest, IndexFieldsAndPrizes) {
  EXPECT_EQ(read_index_field("12"), 12);
  EXPECT_EQ(read_index_field("x"), 0);
  EXPECT_EQ(read_index_field(""), 0);
  // An index field must be a number from end to end; it is not cut at the dash, so this gives 0
  // and not 3.
  EXPECT_EQ(read_index_field("3-1"), 0);

  // The editor's grid positions: each side 0 when it is not a number.
  const struct {
    const char* field;
    int y, x;
  } positions[] = {{"3-1", 3, 1}, {"9-0", 9, 0}, {"7", 7, 0},    {"a-2", 0, 2},
                   {"2-", 2, 0},  {"", 0, 0},    {"3-1-7", 3, 0}};
  // The text is cut at the first dash only: "3-1-7" leaves "1-7" as the second half, which is no
  // number and reads as 0.
  for (const auto& p : positions) {
    const GridPosition read = read_grid_position(p.field);
    EXPECT_EQ(read.y, p.y) << p.field;
    EXPECT_EQ(read.x, p.x) << p.field;
  }

  EXPECT_EQ(prize_cell_code("Enemy_B2^_1-3"), "B2^");
  // The mark of the destroyed part is dropped and the prize points up: "S3>" becomes "S3^".
  EXPECT_EQ(prize_cell_code("Enemy_S3>_4-0"), "S3^");
  EXPECT_EQ(prize_cell_code(kAstroidPriseName), "D1^");
  // "B" has no level digit, so no code can be made from it and the answer is empty instead of a
  // default part.
  EXPECT_EQ(prize_cell_code("Enemy_B_1-3"), std::nullopt);
  EXPECT_EQ(prize_cell_code("Enemy"), std::nullopt);
}

}  // namespace
}  // namespace game
