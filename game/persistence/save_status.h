#pragma once

#include <string>

namespace game {

// What the game knows about its save file beyond the game state, for the whole process.
struct SaveStatus {
  // A short message for the player about their save (shown on the main menu); empty when
  // there is nothing to tell.
  std::string notice;
  // The save file is there but could not be read: nothing may be written over it until a
  // load reads it.
  bool hold_writes = false;
};

SaveStatus& save_status();
// Back to a process that has not touched its save yet (tests start each case so).
void reset_save_status();

}  // namespace game
