/*
 * Checks the editor's rules as plain calls on values, with no scene or pointer input. Drops,
 * rotations, shifts and level saving are each decided from the arguments alone, and a refusal is
 * compared together with the message it carries. The edit history is the one object that keeps
 * state, so the calls in its test build on each other and their order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/editor/edit_history.h"
#include "game/editor/level_builder_rules.h"
#include "game/editor/placement_rules.h"
#include "game/editor/rotation_rules.h"

namespace game {
namespace {

using O = DropOutcome;

TEST(DropRules, EachSlotAndPartGiveOneOutcome) {
  // The slot is where the part is dropped and the tag is where it comes from. Both counts include
  // the base, so 2 means the base and one other part. The last flag tells whether the target slot
  // is free.
  struct Case {
    const char* slot;
    const char* tag;
    const char* code;
    int player_parts;
    int enemy_parts;
    bool free;
    DropDecision expected;
  };
  const std::string base_storage(kCantMoveBaseToStorage), base_delete(kCantDeleteBase),
      extra(kBaseNeedsExtraPart);
  // Removal is judged by the count of the ship concerned: an enemy A0^ is deleted with counts 2/3
  // but refused with 9/2. Parts from storage are held to the player's count, so D0^ is refused at
  // 2 and deleted at 3. The base is refused with its own message, even when plenty of parts
  // remain.
  const Case cases[] = {
      // Storage: never the base, never the last part beside it, never a palette code.
      {"storage", "player", "o0^", 5, 0, true, {O::Refused, base_storage}},
      {"storage", "player", "A2^", 2, 0, true, {O::Refused, extra}},
      {"storage", "storage", "A2^", 2, 0, true, {O::Refused, extra}},
      {"storage", "player", "A2^", 3, 0, true, {O::Stored, ""}},
      {"storage", "storage", "A2^", 3, 0, true, {O::Stored, ""}},
      {"storage", "player", "A2^", 3, 0, false, {O::SentBack, ""}},
      {"storage", "builder", "A2", 5, 0, true, {O::SentBack, ""}},
      {"storage", "builder", "O0", 5, 0, true, {O::SentBack, ""}},
      // The delete area.
      {"storage_delete", "player", "o0^", 5, 0, true, {O::Refused, base_delete}},
      {"storage_delete", "player", "A2^", 2, 0, true, {O::Refused, extra}},
      {"storage_delete", "storage", "D0^", 2, 0, true, {O::Refused, extra}},
      {"storage_delete", "storage", "D0^", 3, 0, true, {O::Deleted, ""}},
      {"storage_delete", "enemy", "O0^", 3, 9, true, {O::Refused, base_delete}},
      {"storage_delete", "enemy", "A0^", 2, 3, true, {O::Deleted, ""}},
      {"storage_delete", "enemy", "A0^", 9, 2, true, {O::Refused, extra}},
      {"storage_delete", "builder", "A2", 5, 5, true, {O::SentBack, ""}},
      // A palette slot deletes ship parts as the delete area does.
      {"builder", "enemy", "O0^", 5, 9, true, {O::Refused, base_delete}},
      {"builder", "player", "o0^", 5, 9, true, {O::Refused, base_delete}},
      {"builder", "enemy", "B1^", 5, 2, true, {O::Refused, extra}},
      {"builder", "player", "B1^", 2, 9, true, {O::Refused, extra}},
      {"builder", "enemy", "B1^", 2, 3, true, {O::Deleted, ""}},
      {"builder", "storage", "B1^", 5, 5, true, {O::SentBack, ""}},
      {"builder", "builder", "B1", 5, 5, true, {O::SentBack, ""}},
      // Grid slots: only a free cell of the part's own grid takes it.
      {"player", "storage", "A2^", 2, 0, true, {O::PlacedOnShip, ""}},
      {"player", "player", "A2^", 2, 0, true, {O::Moved, ""}},
      {"player", "player", "o0^", 2, 0, true, {O::Moved, ""}},
      {"player", "player", "A2^", 2, 0, false, {O::SentBack, ""}},
      {"player", "storage", "A2^", 2, 0, false, {O::SentBack, ""}},
      {"player", "builder", "A2", 2, 0, true, {O::BuilderCopy, ""}},
      {"player", "builder", "O0", 2, 0, true, {O::SentBack, ""}},
      {"player", "enemy", "A2^", 2, 5, true, {O::SentBack, ""}},
      {"enemy", "enemy", "O0^", 2, 5, true, {O::Moved, ""}},
      {"enemy", "enemy", "A2^", 2, 5, false, {O::SentBack, ""}},
      {"enemy", "builder", "O0", 2, 5, true, {O::BuilderCopy, ""}},
      {"enemy", "builder", "A2", 2, 5, false, {O::SentBack, ""}},
      {"enemy", "player", "A2^", 5, 5, true, {O::SentBack, ""}},
      {"enemy", "storage", "A2^", 5, 5, true, {O::SentBack, ""}},
      {"Untagged", "player", "A2^", 5, 5, true, {O::SentBack, ""}},
  };
  for (const Case& c : cases) {
    // The fields are filled by position, so their order here must follow the struct's declaration.
    DropSituation s{c.slot, c.tag, c.code, c.player_parts, c.enemy_parts, c.free};
    EXPECT_EQ(decide_drop(s), c.expected)
        << c.tag << " " << c.code << " on " << c.slot << " (" << c.player_parts << "/"
        << c.enemy_parts << (c.free ? " free)" : " taken)");
  }
}

// The marks run ^, >, V, < and back to ^.
TEST(RotationRules, ShapedDefenceTurnsClockwiseAndOthersAreRefused) {
  std::string code = "S3^";
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    // Each result is the next input, so four turns must end on the code the loop began with.
    RotationDecision d = decide_rotation(code);
    ASSERT_EQ(d.outcome, RotationOutcome::Rotated);
    code = d.code;
    seen.push_back(code);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"S3>", "S3V", "S3<", "S3^"}));
  // A mark that is none of the four turns as if it were ^, so x becomes >.
  EXPECT_EQ(decide_rotation("S1x").code, "S1>");

  // No selection at all is refused with a message, unlike the empty code further down, which is
  // ignored silently.
  EXPECT_EQ(decide_rotation(std::nullopt),
            (RotationDecision{RotationOutcome::Refused, std::string(kSelectPartToRotate), ""}));
  EXPECT_EQ(decide_rotation("A2^"), (RotationDecision{RotationOutcome::Refused,
                                                      std::string(kOnlyShapedDefenceRotates), ""}));
  // A palette part's two-character code has no mark to turn.
  EXPECT_EQ(decide_rotation("S2").outcome, RotationOutcome::Ignored);
  EXPECT_EQ(decide_rotation("").outcome, RotationOutcome::Ignored);
}

TEST(EditHistory, UndoAndRedoWalkTheLayoutsAndANewChangeDropsTheRedo) {
  EditHistory<std::string> h;
  EXPECT_FALSE(h.can_undo());
  EXPECT_EQ(h.undo(), std::nullopt);
  // The reset sets the starting layout without adding a step. After b and c are recorded, two
  // undos lead back to a and a third finds nothing.
  h.reset("a");
  EXPECT_TRUE(h.record("b"));
  EXPECT_TRUE(h.record("c"));
  EXPECT_FALSE(h.record("c"));  // nothing changed: no step
  EXPECT_EQ(h.undo(), "b");
  EXPECT_EQ(h.undo(), "a");
  EXPECT_EQ(h.undo(), std::nullopt);
  EXPECT_EQ(h.redo(), "b");
  // The history stands at b with c still ahead. Recording d discards c, and undoing from d returns
  // to b.
  EXPECT_TRUE(h.record("d"));
  EXPECT_FALSE(h.can_redo());
  EXPECT_EQ(h.undo(), "b");
  EXPECT_EQ(h.undo(), "a");

  // The limit of 2 counts undo steps, not layouts: after 5 is recorded, 4 and 3 can still be
  // reached, while 0, 1 and 2 have been dropped.
  EditHistory<int> small(2);
  small.reset(0);
  for (int i = 1; i <= 5; ++i)
    small.record(i);
  EXPECT_EQ(small.undo(), 4);
  EXPECT_EQ(small.undo(), 3);
  EXPECT_FALSE(small.can_undo());
}

TEST(LevelBuilderRules, ShiftsRemovePartsPastTheEdgeButNeverTheBase) {
  // Cells are row, column and code on a ten by ten grid. Each part touches a different edge, so
  // one step in a given direction pushes out a single part.
  const std::vector<LevelCell> ship = {{0, 4, "O0^"}, {5, 9, "A1^"}, {9, 0, "D0^"}};
  LevelShift right = shift_level_cells(ship, 0, 1);
  EXPECT_FALSE(right.refused);
  // A1^ would move from column 9 to 10 and is removed, while the base goes from column 4 to 5.
  EXPECT_EQ(right.removed, 1);
  EXPECT_EQ(right.cells, (std::vector<LevelCell>{{0, 5, "O0^"}, {9, 1, "D0^"}}));
  LevelShift down = shift_level_cells(ship, 1, 0);
  // This time D0^ leaves, going from row 9 to 10.
  EXPECT_EQ(down.cells, (std::vector<LevelCell>{{1, 4, "O0^"}, {6, 9, "A1^"}}));

  // The base would go from row 0 to -1, so the whole shift is refused and the cells come back
  // unmoved, although the other two parts would have stayed on the grid.
  LevelShift up = shift_level_cells(ship, -1, 0);
  EXPECT_TRUE(up.refused);
  EXPECT_EQ(up.message, kBaseStaysOnGrid);
  EXPECT_EQ(up.cells, ship);
}

TEST(LevelBuilderRules, ALevelIsWrittenOnlyWithOneEnemyBaseNoPlayerBaseAndOnePartPerCell) {
  struct Case {
    std::vector<LevelCell> cells;
    const char* refusal;  // nullptr: may be written
  };
  // The base is recognised whatever its direction mark, so O0V alone may be written. Letter case
  // separates the two bases: o0^ beside a valid O0^ is refused as a player base. A shared cell is
  // reported as row-column.
  const Case cases[] = {
      {{{2, 2, "O0^"}, {3, 2, "A0^"}}, nullptr},
      {{{2, 2, "O0V"}}, nullptr},
      {{}, "Level not saved: an enemy ship needs exactly one base (O0), this one has 0"},
      {{{3, 2, "A0^"}},
       "Level not saved: an enemy ship needs exactly one base (O0), this one has 0"},
      {{{2, 2, "O0^"}, {5, 5, "O0^"}},
       "Level not saved: an enemy ship needs exactly one base (O0), this one has 2"},
      {{{2, 2, "O0^"}, {4, 4, "o0^"}},
       "Level not saved: the player base (o0) has no place on an enemy ship"},
      {{{2, 2, "O0^"}, {3, 3, "A0^"}, {3, 3, "B1^"}}, "Level not saved: two parts in cell 3-3"},
  };
  for (const Case& c : cases) {
    const auto refusal = level_save_refusal(c.cells);
    if (c.refusal) {
      EXPECT_EQ(refusal, std::optional<std::string>(c.refusal));
    } else {
      // The streamed message is evaluated only when the check fails, which is when there is a
      // refusal to dereference.
      EXPECT_EQ(refusal, std::nullopt) << *refusal;
    }
  }
}

}  // namespace
}  // namespace game
