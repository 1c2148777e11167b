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

// No save file comes near this; a larger file is refused rather than read into memory.
inline constexpr size_t kMaxSaveFileBytes = 1 << 20;

// Files::data_dir() + "/save.dat", or empty when there is no data folder to put it in.
std::string save_file_path();
// Where an unreadable save is kept, and the previous good save.
inline std::string bad_save_path(const std::string& path) {
  return path + ".bad";
}
inline std::string backup_save_path(const std::string& path) {
  return path + ".bak";
}

// Reads a file and checks that it is a save the game can use.
nrbf::Result<GameData> read_save_file(const std::string& path,
                                      SaveFileSystem& fs = SaveFileSystem::disk());

struct SaveLoad {
  enum class Outcome { Loaded, LoadedBackup, NotFound, Failed };
  Outcome outcome = Outcome::NotFound;
  std::optional<GameData> data;  // with Loaded and LoadedBackup
  std::string error;             // with Failed
};

// Loads the save at path. A file that cannot be used is moved to path + ".bad" before
// anything can overwrite it, and the previous good save (path + ".bak") is loaded instead
// when it is readable. Logs each of those steps.
SaveLoad load_save_file(const std::string& path, SaveFileSystem& fs = SaveFileSystem::disk());

// Replaces the save at path so that a crash at any point leaves the old or the new save:
// the new stream goes to a temporary file in the same folder, is flushed to disk and then
// renamed over the old file. The old file, when it is a good save, is kept as path + ".bak";
// when it is not, it is moved to path + ".bad" instead of being overwritten.
FileResult write_save_file(const std::string& path, std::span<const uint8_t> bytes,
                           SaveFileSystem& fs = SaveFileSystem::disk());

// The file part of the main menu's reset: deletes the save and its backup, so that nothing
// of the old progress can come back, and logs "File deleted- " + path, or
// "Error:File does't exist- " + path when there was no save. The game state is untouched.
void delete_save_file(const std::string& path, SaveFileSystem& fs = SaveFileSystem::disk());
// The same for the save in the data folder.
void delete_save_file();

}  // namespace game
