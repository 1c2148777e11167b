#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "game/persistence/game_data.h"
#include "game/persistence/nrbf/object_graph.h"
#include "game/persistence/save_file_system.h"

namespace game {

// No save file comes near this; a larger file is refused rather than read into memory, and
// the game never writes one (the same limit on both sides, so every save reads back).
inline constexpr size_t kMaxSaveFileBytes = 1 << 20;

// Files::data_dir() + "/save.dat", or empty when there is no data folder to put it in.
std::string save_file_path();
// Where an unreadable save is kept: path + ".bad", or when that is taken already the first
// free of path + ".bad.2" to ".bad.99", so that each unreadable file is kept. Empty when
// all are taken.
std::string bad_save_path(const std::string& path, SaveFileSystem& fs = SaveFileSystem::current());
// Where the previous good save is kept.
inline std::string backup_save_path(const std::string& path) {
  return path + ".bak";
}

// Reads a file and checks that it is a save the game can use.
nrbf::Result<GameData> read_save_file(const std::string& path,
                                      SaveFileSystem& fs = SaveFileSystem::current());

struct SaveLoad {
  // Unreadable: the file is there but its bytes could not be read (an I/O error, which may
  // pass); it was left where it is and must not be saved over. Failed: its bytes were read
  // and are no save the game can use, and no backup could stand in.
  enum class Outcome { Loaded, LoadedBackup, NotFound, Unreadable, Failed };
  Outcome outcome = Outcome::NotFound;
  std::optional<GameData> data;  // with Loaded and LoadedBackup
  std::string error;             // with Unreadable and Failed, and a backup loaded for a bad file
  std::string kept_as;           // where an unusable file was moved, when it was
};

// Loads the save at path. A file whose bytes were read and cannot be used is moved aside
// (bad_save_path) before anything can overwrite it, and the previous good save (path +
// ".bak") is loaded instead when it is readable; so is the backup when the save is missing.
// A file that cannot be read is left as it is. Logs each of those steps.
SaveLoad load_save_file(const std::string& path, SaveFileSystem& fs = SaveFileSystem::current());

// Replaces the save at path so that a crash at any point leaves the old or the new save:
// the new stream goes to a temporary file in the same folder, is flushed to disk and then
// renamed over the old file. The old file, when it is a good save, is kept as path + ".bak";
// when it is not, it is moved aside (bad_save_path) instead of being overwritten; when it
// cannot be read at all, nothing is written. A stream above kMaxSaveFileBytes is refused.
FileResult write_save_file(const std::string& path, std::span<const uint8_t> bytes,
                           SaveFileSystem& fs = SaveFileSystem::current());

// The file part of the main menu's reset: deletes the save and its backup, so that nothing
// of the old progress can come back, and logs "File deleted- " + path, or
// "Error:File does't exist- " + path when there was no save. The game state is untouched.
void delete_save_file(const std::string& path, SaveFileSystem& fs = SaveFileSystem::current());
// The same for the save in the data folder.
void delete_save_file();

}  // namespace game
