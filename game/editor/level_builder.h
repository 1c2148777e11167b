#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/editor/editor_board.h"
#include "game/rules/level_files.h"

namespace game {

class Main_ShipEditr_Script;

// The level builder of a development run: its controls and palette, the level chooser,
// builder mode (the enemy grid in place of the player's ship and storage), loading, saving
// and shifting the enemy ship of the chosen level, and its own message line.
class LevelBuilder {
 public:
  LevelBuilder(Main_ShipEditr_Script& se, EditorBoard board) : se_(se), board_(board) {}

  // Shown with a filled palette in a development run; hidden, details panel shown, else.
  void offer();
  void fill_palette();
  void fill_chooser();
  // Choosing another entry of the chooser loads its level while the builder is open.
  void load_on_choice();
  void open();
  void close();
  // The entry `step` after the chosen one (the chooser keeps within its entries), loaded.
  void step_level(int step);
  void load();
  void save();
  void shift(int y_change, int x_change);
  void open_every_level();
  void show_message(const std::string& message, bool error);

 private:
  // The level the chooser names; absent when it has no entries.
  std::optional<int> chosen_level() const;
  // Enemy parts by AddPart, in row then column order; one per cell.
  void show_cells(const std::vector<LevelCell>& cells);
  // The player's side shown, or the builder's in its place.
  void show_builder_mode(bool on);

  Main_ShipEditr_Script& se_;
  EditorBoard board_;
};

}  // namespace game
