#pragma once

#include "engine/core/component.h"

namespace game {

// Keeps the player's progress in the save file. At its scene start it loads the file while
// the game has not started yet (once per visit of the main menu), then saves.
class save_and_load : public engine::ComponentOf<save_and_load> {
 public:
  // While a save has failed (save_status().unsaved), the progress in memory is newer than
  // the file: nothing is loaded over it, and it is saved again.
  void start() override;

  // Reads the save file into the game state. False when the file is there but cannot be
  // used and no backup could stand in: nothing was loaded and nothing should be saved over
  // it. A missing file ("File not found") leaves the state as it is and answers true.
  bool LoadFile();
  // Writes the game state into the save file; false (with an error in the log) on failure.
  bool SaveFile();
};

// The end of a run: with progress not saved (a save failed and none has succeeded since), one
// more try, and when that fails too an error line saying that the progress is lost. False
// when it is.
bool save_before_leaving();

}  // namespace game
