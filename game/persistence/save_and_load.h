#pragma once

#include "engine/core/component.h"

namespace game {

// Keeps the player's progress in the save file. At its scene start it loads the file while
// the game has not started yet (once per visit of the main menu), then saves.
class save_and_load : public engine::ComponentOf<save_and_load> {
 public:
  void start() override;

  // Reads the save file into the game state. False when the file is there but cannot be
  // used and no backup could stand in: nothing was loaded and nothing should be saved over
  // it. A missing file ("File not found") leaves the state as it is and answers true.
  bool LoadFile();
  // Writes the game state into the save file; false (with an error in the log) on failure.
  bool SaveFile();
};

}  // namespace game
