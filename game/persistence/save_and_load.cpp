#include "game/persistence/save_and_load.h"

#include "engine/core/log.h"
#include "game/persistence/save_file.h"
#include "game/persistence/save_status.h"
#include "game/persistence/save_stream.h"
#include "game/rules/global_variables.h"

namespace game {

using engine::Log;

void save_and_load::start() {
  if (!GlobalVariables::game_started) {
    if (!LoadFile()) return;
    Log::info("Load file");
  }
  SaveFile();
}

bool save_and_load::LoadFile() {
  const std::string path = save_file_path();
  if (path.empty()) {
    Log::error("No data folder for the save file");
    return false;
  }
  SaveLoad loaded = load_save_file(path);
  SaveStatus& status = save_status();
  if (loaded.outcome != SaveLoad::Outcome::Unreadable && status.hold_writes) {
    // The file that could not be read before has been read (or is gone) now.
    status.hold_writes = false;
    status.notice.clear();
  }
  const std::string kept =
      loaded.kept_as.empty()
          ? ""
          : "Your save file could not be read; a copy was kept as " + loaded.kept_as + ".";
  switch (loaded.outcome) {
    case SaveLoad::Outcome::NotFound:
      Log::error("File not found");
      return true;
    case SaveLoad::Outcome::Unreadable:
      status.hold_writes = true;
      status.notice = "Your save file could not be read just now (" + loaded.error +
                      "). It was left as it is and nothing will be saved over it in this run.";
      return false;
    case SaveLoad::Outcome::Failed:
      status.notice = kept.empty() ? "Your save file could not be read and was left as it is "
                                     "at " +
                                         path + "."
                                   : kept;
      if (kept.empty()) status.hold_writes = true;
      return false;
    case SaveLoad::Outcome::LoadedBackup:
      status.notice = kept.empty() ? "Your save file was missing; your previous save was loaded."
                                   : kept + " Your previous save was loaded.";
      std::move(*loaded.data).apply_to_state();
      return true;
    case SaveLoad::Outcome::Loaded:
      std::move(*loaded.data).apply_to_state();
      return true;
  }
  return false;
}

bool save_and_load::SaveFile() {
  const std::string path = save_file_path();
  if (path.empty()) {
    Log::error("No data folder for the save file");
    return false;
  }
  if (save_status().hold_writes) {
    Log::error("Not saving over " + path + ": it could not be read");
    return false;
  }
  FileResult written = write_save_file(path, encode_save(GameData::from_state()));
  if (!written) Log::error("Cannot save " + path + ": " + written.error);
  return written.ok;
}

}  // namespace game
