/*
 * Keeps the ship, storage and enemy layouts as lists of parts with ids and turns them into what
 * saving needs. Lookups by id walk the three sides, and edits reach a side's parts through the
 * same side-to-list mapping that reading uses. Loading splits the saved storage into shown parts
 * and codes set aside; storage_codes and waiting_new_marks later join the two again in the same
 * order. Undo and redo swap in a whole layout, so an edit becomes a step only once record() has
 * run after it.
 */
#include "game/editor/ship_storage_model.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "game/editor/placement_rules.h"
#include "game/rules/object_names.h"
#include "game/rules/ship_grid.h"

namespace game {

std::string_view side_tag(BoardSide side) {
  switch (side) {
    case BoardSide::Ship:
      return kTagPlayer;
    case BoardSide::Storage:
      return kTagStorage;
    case BoardSide::Enemy:
      return kTagEnemy;
  }
  // Reached only by a value outside the enumerators, which is treated as the player's side.
  return kTagPlayer;
}

std::optional<BoardSide> side_of_tag(std::string_view tag) {
  if (tag == kTagPlayer) return BoardSide::Ship;
  if (tag == kTagStorage) return BoardSide::Storage;
  if (tag == kTagEnemy) return BoardSide::Enemy;
  return std::nullopt;
}

std::string board_part_name(const BoardPart& part, BoardSide side) {
  // A storage slot is a single number held in y, so a part with prefix "Player" in slot 4 is named
  // "Player_", its code, then "_4".
  if (side == BoardSide::Storage)
    return std::string(part.prefix) + "_" + part.code + "_" + std::to_string(part.y);
  return part_object_name(part.prefix, part.code, part.y, part.x);
}

const BoardParts& ShipStorageModel::parts(BoardSide side) const {
  switch (side) {
    case BoardSide::Ship:
      return player_.ship;
    case BoardSide::Storage:
      return player_.storage;
    case BoardSide::Enemy:
      return enemy_;
  }
  return player_.ship;
}

BoardParts& ShipStorageModel::list(BoardSide side) {
  // The cast only drops the const that as_const added: this method is not const, so the lists
  // themselves may be changed.
  return const_cast<BoardParts&>(std::as_const(*this).parts(side));
}

// The pointer leads into a side's vector, so adding, moving or removing parts can leave it
// dangling; keep the id rather than the pointer.
const BoardPart* ShipStorageModel::find(int id) const {
  for (BoardSide side : {BoardSide::Ship, BoardSide::Storage, BoardSide::Enemy})
    for (const BoardPart& part : parts(side))
      if (part.id == id) return &part;
  return nullptr;
}

BoardPart* ShipStorageModel::find_mutable(int id) {
  return const_cast<BoardPart*>(find(id));
}

std::optional<BoardSide> ShipStorageModel::side_of(int id) const {
  for (BoardSide side : {BoardSide::Ship, BoardSide::Storage, BoardSide::Enemy})
    for (const BoardPart& part : parts(side))
      if (part.id == id) return side;
  return std::nullopt;
}

std::vector<std::string> ShipStorageModel::codes(BoardSide side) const {
  std::vector<std::string> list;
  for (const BoardPart& part : parts(side))
    list.push_back(part.code);
  return list;
}

// Passing a part's own id as `except` lets it be dropped where it already lies. Ids start at 1, so
// 0 excludes no part that add() made.
bool ShipStorageModel::taken(BoardSide side, int y, int x, int except) const {
  return std::any_of(parts(side).begin(), parts(side).end(),
                     [&](const BoardPart& p) { return p.id != except && p.y == y && p.x == x; });
}

BoardPart ShipStorageModel::add(BoardSide side, std::string prefix, std::string code, int y, int x,
                                bool new_mark) {
  // next_id_ is not part of the undo layouts, so stepping back never makes an id available again.
  BoardPart part{next_id_++, std::move(prefix), std::move(code), y, x, new_mark};
  list(side).push_back(part);
  return part;
}

void ShipStorageModel::move(int id, BoardSide side, int y, int x) {
  const std::optional<BoardSide> from = side_of(id);
  if (!from) return;
  BoardParts& old_list = list(*from);
  const auto at = std::find_if(old_list.begin(), old_list.end(),
                               [id](const BoardPart& p) { return p.id == id; });
  // The place is written before the sides are compared, so it holds for both cases: a move within
  // a side keeps the part's position in the list, and a move across carries the new place along.
  at->y = y;
  at->x = x;
  if (*from == side) return;
  // Copied out first, because erase() invalidates `at`.
  BoardPart part = *at;
  old_list.erase(at);
  list(side).push_back(std::move(part));
}

void ShipStorageModel::set_code(int id, std::string code) {
  if (BoardPart* part = find_mutable(id)) part->code = std::move(code);
}

void ShipStorageModel::remove(int id) {
  for (BoardSide side : {BoardSide::Ship, BoardSide::Storage, BoardSide::Enemy})
    std::erase_if(list(side), [id](const BoardPart& p) { return p.id == id; });
}

void ShipStorageModel::clear(BoardSide side) {
  list(side).clear();
}

// With 27 saved codes, the first 25 shown and a new mark on index 26, set_aside_ holds codes 25
// and 26, set_aside_marks_ holds 1 and the result is {26}.
std::vector<int> ShipStorageModel::load_storage(
    const std::vector<std::string>& storage, const std::vector<int>& new_marks,
    const std::function<bool(int, const std::string&)>& show) {
  set_aside_.clear();
  set_aside_marks_.clear();
  std::vector<int> waiting;
  for (size_t i = 0; i < storage.size(); ++i) {
    const int index = static_cast<int>(i);
    const bool marked = std::find(new_marks.begin(), new_marks.end(), index) != new_marks.end();
    // The slot test comes first, so `show` is not called for an index past the last slot.
    if (index < kStorageSlots && show(index, storage[i])) continue;
    if (marked) {
      // The size before the push below is the place this code is about to take.
      set_aside_marks_.push_back(static_cast<int>(set_aside_.size()));
      waiting.push_back(index);
    }
    set_aside_.push_back(storage[i]);
  }
  if (!set_aside_.empty())
    engine::Log::info("Storage: " + std::to_string(set_aside_.size()) +
                      " parts kept that the editor does not show");
  return waiting;
}

int ShipStorageModel::ship_bases() const {
  return static_cast<int>(std::count_if(player_.ship.begin(), player_.ship.end(),
                                        [](const BoardPart& p) { return is_base(p.code); }));
}

ShipGrid ShipStorageModel::ship_grid(int rows, int cols) const {
  ShipGrid grid(rows, cols, std::string(kEmptyCell));
  // A part whose place is outside the requested size is left out of the grid.
  for (const BoardPart& part : player_.ship)
    if (grid.contains(part.y, part.x)) grid(part.y, part.x) = part.code;
  return grid;
}

std::vector<std::string> ShipStorageModel::storage_codes() const {
  std::vector<std::string> list = codes(BoardSide::Storage);
  list.insert(list.end(), set_aside_.begin(), set_aside_.end());
  return list;
}

std::vector<int> ShipStorageModel::waiting_new_marks() const {
  std::vector<int> marks;
  // Offsets are kept instead of full indices because the shown count changes with editing: offset
  // 1 means index 26 behind 25 shown parts, but 23 behind 22.
  for (int offset : set_aside_marks_)
    marks.push_back(count(BoardSide::Storage) + offset);
  return marks;
}

std::vector<LevelCell> ShipStorageModel::enemy_cells() const {
  std::vector<LevelCell> cells;
  for (const BoardPart& part : enemy_)
    cells.push_back({part.y, part.x, part.code});
  return cells;
}

void ShipStorageModel::record() {
  ship_history_.record(player_);
  if (enemy_history_.started()) enemy_history_.record(enemy_);
}

bool ShipStorageModel::can_undo(bool enemy) const {
  return enemy ? enemy_history_.can_undo() : ship_history_.can_undo();
}

bool ShipStorageModel::can_redo(bool enemy) const {
  return enemy ? enemy_history_.can_redo() : ship_history_.can_redo();
}

bool ShipStorageModel::undo(bool enemy) {
  if (enemy) {
    auto layout = enemy_history_.undo();
    if (layout) enemy_ = std::move(*layout);
    return layout.has_value();
  }
  // The layout holds ship and storage together, so a drag between them comes back in one step. The
  // codes set aside are outside it and stay as loaded.
  auto layout = ship_history_.undo();
  if (layout) player_ = std::move(*layout);
  return layout.has_value();
}

bool ShipStorageModel::redo(bool enemy) {
  if (enemy) {
    auto layout = enemy_history_.redo();
    if (layout) enemy_ = std::move(*layout);
    return layout.has_value();
  }
  auto layout = ship_history_.redo();
  if (layout) player_ = std::move(*layout);
  return layout.has_value();
}

}  // namespace game
