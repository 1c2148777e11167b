#pragma once

#include <string>

#include "game/persistence/save_file_system.h"

namespace game {

// What the game knows about its save file beyond the game state, for the whole process.
struct SaveStatus {
  // A short message for the player about their save (shown on the main menu); empty when
  // there is nothing to tell.
  std::string notice;
  // The save file is there but could not be read: nothing may be written over it until a
  // load reads it.
  bool hold_writes = false;
  // Why the progress in memory is not in the save file: the last save failed ("disk full").
  // The progress stays in memory (no load replaces it); every later chance to save tries
  // again, and the first that succeeds clears this. (A file kept from being written over,
  // hold_writes, is the notice's to tell.)
  std::string unsaved;
  // Why saving will fail though nothing is lost yet ("save.dat is a folder", "the disk is
  // read-only"): looked at when the file is loaded and at every save.
  std::string cannot_save;
  // The player asked to leave with progress not saved and has been told so once.
  bool leaving_warned = false;
  // A load has run in this process: a missing file after it is no first start.
  bool first_load_done = false;
};

SaveStatus& save_status();
// Back to a process that has not touched its save yet (tests start each case so).
void reset_save_status();

// The line the screen shows about the save: "Progress not saved: disk full" while progress
// is not on disk, "Progress cannot be saved: ..." while saving is bound to fail; empty
// while all is well.
std::string save_problem_line();

// A failed file operation of a save as a few words for the player: "disk full", "the disk
// is read-only", "save.dat is a folder".
std::string save_problem_reason(const FileResult& failure);

}  // namespace game
