#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/editor/edit_history.h"
#include "game/rules/grid.h"
#include "game/rules/level_files.h"

namespace game {

// The editor's three layouts: the player's ship grid, storage, and the level builder's
// enemy grid.
enum class BoardSide { Ship, Storage, Enemy };

// The tag of a side's slots and part objects ("player", "storage", "enemy"); the side of a
// tag, none for the palette's "builder" and the delete area's "storage_delete".
std::string_view side_tag(BoardSide side);
std::optional<BoardSide> side_of_tag(std::string_view tag);

// One part of a layout. Its object is named prefix + "_" + cell code + "_" + place, the
// place "y-x" on a grid and the slot index in storage. The prefix tells where the part was
// made ("Player", "Storage", "Enemy", "Builder") and stays through every move.
struct BoardPart {
  int id = 0;  // which object shows it; never used again once the part is gone
  std::string prefix;
  std::string code;       // the cell code
  int y = 0;              // grid row, or storage slot
  int x = 0;              // grid column; 0 in storage
  bool new_mark = false;  // won since the last visit: the mark stays with the part

  bool operator==(const BoardPart&) const = default;
};
using BoardParts = std::vector<BoardPart>;

// The name of a part's object on its side.
std::string board_part_name(const BoardPart& part, BoardSide side);

// The player's side, changed together by a drop and undone together.
struct ShipAndStorage {
  BoardParts ship;
  BoardParts storage;

  bool operator==(const ShipAndStorage&) const = default;
};

// What the editor edits: the player's ship and storage, the enemy ship of the level
// builder, and the stored codes the editor does not show. The part objects of the scene
// show this model; they are made and changed from it, never read back into it. Each side
// keeps its parts in the order they joined it, which is the order saving writes storage in.
// Undo and redo step through whole layouts of the side being edited.
class ShipStorageModel {
 public:
  static constexpr int kStorageSlots = 25;

  const BoardParts& parts(BoardSide side) const;
  const BoardPart* find(int id) const;
  std::optional<BoardSide> side_of(int id) const;
  int count(BoardSide side) const { return static_cast<int>(parts(side).size()); }
  std::vector<std::string> codes(BoardSide side) const;
  // Whether a part other than `except` lies at (y, x) of the side.
  bool taken(BoardSide side, int y, int x, int except) const;

  BoardPart add(BoardSide side, std::string prefix, std::string code, int y, int x, bool new_mark);
  // To another place; a part that changes side joins the end of its new side.
  void move(int id, BoardSide side, int y, int x);
  void set_code(int id, std::string code);
  void remove(int id);
  void clear(BoardSide side);

  // Fills storage from the saved list, from index 0: `show` adds the part of index i to
  // the model and answers false when it cannot (past the slots, or unreadable). What is not
  // shown is set aside in order, new mark and all. Returns the new-mark places that wait
  // for a visit that shows their parts.
  std::vector<int> load_storage(const std::vector<std::string>& storage,
                                const std::vector<int>& new_marks,
                                const std::function<bool(int, const std::string&)>& show);
  const std::vector<std::string>& set_aside() const { return set_aside_; }

  // What saving writes: the ship grid (a later part wins a cell), the stored codes (the
  // shown ones in order, then those set aside) and the places of the new marks that wait.
  int ship_bases() const;
  ShipGrid ship_grid(int rows, int cols) const;
  std::vector<std::string> storage_codes() const;
  std::vector<int> waiting_new_marks() const;
  std::vector<LevelCell> enemy_cells() const;

  // Undo and redo: the player's side, or (enemy) the builder's enemy ship.
  void start_ship_history() { ship_history_.reset(player_); }
  void start_enemy_history() { enemy_history_.reset(enemy_); }
  // The layout after a change, one step for each side whose history has begun.
  void record();
  bool can_undo(bool enemy) const;
  bool can_redo(bool enemy) const;
  // One step back or forward; false when there is none.
  bool undo(bool enemy);
  bool redo(bool enemy);

 private:
  BoardParts& list(BoardSide side);
  BoardPart* find_mutable(int id);

  ShipAndStorage player_;
  BoardParts enemy_;
  std::vector<std::string> set_aside_;
  // Places among the set-aside codes of parts won since the last visit.
  std::vector<int> set_aside_marks_;
  EditHistory<ShipAndStorage> ship_history_;
  EditHistory<BoardParts> enemy_history_;
  int next_id_ = 1;
};

}  // namespace game
