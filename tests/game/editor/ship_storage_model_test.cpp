/*
 * Checks the part model on its own, without a scene. add puts a part on a side and gives it an id;
 * later moves, code changes and removals name the part by that id, and the checks read each side
 * back as an ordered list. Each test builds its own model, but the log is shared, so the test that
 * reads it clears it first.
 */
#include "game/editor/ship_storage_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace game {
namespace {

using S = BoardSide;

std::vector<std::string> names(const ShipStorageModel& m, BoardSide side) {
  std::vector<std::string> list;
  for (const BoardPart& p : m.parts(side))
    list.push_back(board_part_name(p, side));
  return list;
}

TEST(ShipStorageModel, AMoveKeepsThePrefixAndAPartChangingSideJoinsTheEnd) {
  ShipStorageModel m;
  const int gun = m.add(S::Ship, "Player", "A2^", 3, 1, false).id;
  m.add(S::Ship, "Player", "o0^", 3, 2, false);
  const int stored = m.add(S::Storage, "Storage", "D0^", 0, 0, true).id;
  m.add(S::Storage, "Storage", "B1^", 1, 0, false);

  // The gun lands behind B1^ although it was added first: changing side costs a part its place in
  // the order.
  m.move(gun, S::Storage, 10, 0);
  EXPECT_EQ(names(m, S::Ship), std::vector<std::string>{"Player_o0^_3-2"});
  EXPECT_EQ(names(m, S::Storage),
            (std::vector<std::string>{"Storage_D0^_0", "Storage_B1^_1", "Player_A2^_10"}));
  // Within a side a part keeps its place in the order.
  m.move(stored, S::Storage, 7, 0);
  m.move(stored, S::Ship, 0, 4);
  EXPECT_EQ(names(m, S::Ship), (std::vector<std::string>{"Player_o0^_3-2", "Storage_D0^_0-4"}));
  EXPECT_TRUE(m.find(stored)->new_mark);
  EXPECT_EQ(m.side_of(stored), S::Ship);

  // The last argument is the id of a part the check ignores, so a part does not block its own
  // cell.
  EXPECT_TRUE(m.taken(S::Ship, 0, 4, gun));
  EXPECT_FALSE(m.taken(S::Ship, 0, 4, stored));  // its own cell
  EXPECT_FALSE(m.taken(S::Enemy, 0, 4, 0));
  m.set_code(stored, "D0>");
  m.remove(gun);
  EXPECT_EQ(m.codes(S::Ship), (std::vector<std::string>{"o0^", "D0>"}));
  EXPECT_EQ(m.codes(S::Storage), std::vector<std::string>{"B1^"});
  EXPECT_EQ(m.find(gun), nullptr);
}

TEST(ShipStorageModel, StorageNotShownIsSavedAfterTheShownWithTheMarksThatWait) {
  engine::Log::clear();
  std::vector<std::string> storage;
  for (int i = 0; i < 28; ++i)
    storage.push_back("A" + std::to_string(i % 5) + "^");
  storage[2] = "xx";  // unreadable: not shown, kept
  ShipStorageModel m;
  // A code the callback refuses is set aside, and so is whatever follows the 24th shown part.
  // Indices 0, 1 and 3 to 24 are shown; 2 and 25 to 27 are not. Of the marks 2, 4 and 26, only 2
  // and 26 belong to codes set aside, so those two come back.
  const std::vector<int> waiting =
      m.load_storage(storage, {2, 4, 26}, [&](int i, const std::string& code) {
        if (code.size() != 3) return false;
        m.add(S::Storage, "Storage", code, i, 0, false);
        return true;
      });
  EXPECT_EQ(m.count(S::Storage), 24);
  EXPECT_EQ(m.set_aside(), (std::vector<std::string>{"xx", storage[25], storage[26], storage[27]}));
  EXPECT_EQ(waiting, (std::vector<int>{2, 26}));
  EXPECT_TRUE(engine::Log::contains("Storage: 4 parts kept that the editor does not show"));

  // Two stored parts leave: the set-aside codes and their marks follow the 22 shown ones.
  m.remove(m.parts(S::Storage)[0].id);
  m.remove(m.parts(S::Storage)[0].id);
  const std::vector<std::string> saved = m.storage_codes();
  ASSERT_EQ(saved.size(), 26u);
  EXPECT_EQ(saved[21], storage[24]);
  EXPECT_EQ(std::vector<std::string>(saved.begin() + 22, saved.end()), m.set_aside());
  // The set-aside codes start at 22, so xx is saved at 22 and storage[26] at 24; a mark follows
  // its code, not its old index.
  EXPECT_EQ(m.waiting_new_marks(), (std::vector<int>{22, 24}));
}

TEST(ShipStorageModel, TheShipGridTakesEachPartAtItsCell) {
  ShipStorageModel m;
  m.add(S::Ship, "Player", "o0^", 2, 2, false);
  m.add(S::Ship, "Storage", "A1>", 0, 4, false);
  m.add(S::Ship, "Builder", "O0^", 9, 9, false);  // outside a 5 x 5 grid
  EXPECT_EQ(m.ship_bases(), 2);
  ShipGrid expected(5, 5, "   ");
  expected(2, 2) = "o0^";
  expected(0, 4) = "A1>";
  EXPECT_EQ(m.ship_grid(5, 5), expected);
}

TEST(ShipStorageModel, UndoAndRedoStepThroughTheSideBeingEdited) {
  ShipStorageModel m;
  const int gun = m.add(S::Ship, "Player", "A2^", 3, 1, false).id;
  m.add(S::Ship, "Player", "o0^", 3, 2, false);
  m.start_ship_history();
  EXPECT_FALSE(m.can_undo(false));

  m.move(gun, S::Storage, 0, 0);
  m.record();
  m.record();  // nothing changed since: no step
  m.add(S::Enemy, "Enemy", "O0^", 6, 4, false);
  m.record();  // the enemy grid has no history before the builder loads a level
  EXPECT_FALSE(m.can_undo(true));
  // History starts from the enemy part already there, so undoing the next step leaves that part in
  // place.
  m.start_enemy_history();
  const int enemy_gun = m.add(S::Enemy, "Builder", "A0^", 5, 4, false).id;
  m.record();

  ASSERT_TRUE(m.undo(false));
  // The gun is first again, not last as a move back would leave it: undo restores the order too,
  // and ship and storage together.
  EXPECT_EQ(m.codes(S::Ship), (std::vector<std::string>{"A2^", "o0^"}));
  EXPECT_TRUE(m.parts(S::Storage).empty());
  EXPECT_FALSE(m.undo(false));
  EXPECT_EQ(m.count(S::Enemy), 2);  // the player's undo leaves the enemy grid alone

  ASSERT_TRUE(m.undo(true));
  EXPECT_EQ(m.find(enemy_gun), nullptr);
  EXPECT_TRUE(m.can_redo(true));
  ASSERT_TRUE(m.redo(true));
  EXPECT_EQ(m.find(enemy_gun)->code, "A0^");
  ASSERT_TRUE(m.redo(false));
  EXPECT_EQ(m.side_of(gun), S::Storage);
  // A new change drops what could be redone.
  ASSERT_TRUE(m.undo(false));
  // The undo put the gun back on the ship, so removing it is a real change that record can store.
  m.remove(gun);
  m.record();
  EXPECT_FALSE(m.can_redo(false));
}

}  // namespace
}  // namespace game
