#include "game/persistence/save_and_load.h"

#include "engine/core/log.h"
#include "game/persistence/save_file.h"
#include "game/persistence/save_status.h"
#include "game/persistence/save_stream.h"
#include "game/rules/global_variables.h"

namespace game {

using engine::Log;

namespace {

// Whether the next save can be written at all, noted for the screen; logged when that
// changes, so that a folder that cannot take the save is reported once, at start.
void look_at_save_target(const std::string& path) {
  const FileResult r = SaveFileSystem::current().writable(path);
  const std::string problem = r ? "" : save_problem_reason(r);
  SaveStatus& status = save_status();
  if (problem == status.cannot_save) return;
  status.cannot_save = problem;
  if (!r) Log::error("Progress cannot be saved: " + r.error);
}

}  // namespace

void save_and_load::start() {
  if (!GlobalVariables::game_started) {
    if (!save_status().unsaved.empty()) {
      // A save failed: the file holds older progress than memory, which must not be loaded
      // over it. It is saved again instead.
      Log::info("Keeping the progress in memory, newer than the save file");
    } else {
      if (!LoadFile()) return;
      Log::info("Load file");
    }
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
  look_at_save_target(path);
  SaveStatus& status = save_status();
  const bool first_load = !status.first_load_done;
  status.first_load_done = true;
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
      // A first start, as far as the file goes: said plainly, as the line above reads like a
      // fault.
      Log::info(first_load ? "No save file yet: a new game starts"
                           : "No save file: the progress of this run is saved anew");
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
  SaveStatus& status = save_status();
  if (path.empty()) {
    Log::error("No data folder for the save file");
    status.unsaved = "no data folder";
    return false;
  }
  if (status.hold_writes) {
    // The main menu's notice tells of this; a later load may still read the file.
    Log::error("Not saving over " + path + ": it could not be read");
    return false;
  }
  FileResult written = write_save_file(path, encode_save(GameData::from_state()));
  if (!written) {
    Log::error("Cannot save " + path + ": " + written.error);
    status.unsaved = save_problem_reason(written);
    // Progress lost anew is worth a new warning before leaving.
    status.leaving_warned = false;
    return false;
  }
  status.unsaved.clear();
  status.leaving_warned = false;
  if (!status.cannot_save.empty()) look_at_save_target(path);
  return true;
}

bool save_before_leaving() {
  SaveStatus& status = save_status();
  if (status.unsaved.empty()) return true;
  save_and_load saver;
  if (saver.SaveFile()) return true;
  Log::error("Left the game with progress not saved (" + status.unsaved + ")");
  return false;
}

}  // namespace game
