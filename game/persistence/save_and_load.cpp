#include "game/persistence/save_and_load.h"

#include "engine/core/log.h"
#include "game/data/global_variables.h"
#include "game/persistence/save_file.h"
#include "game/persistence/save_stream.h"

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
  switch (loaded.outcome) {
    case SaveLoad::Outcome::NotFound:
      Log::error("File not found");
      return true;
    case SaveLoad::Outcome::Failed:
      return false;
    case SaveLoad::Outcome::Loaded:
    case SaveLoad::Outcome::LoadedBackup:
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
  FileResult written = write_save_file(path, encode_save(GameData::from_state()));
  if (!written) Log::error("Cannot save " + path + ": " + written.error);
  return written.ok;
}

}  // namespace game
