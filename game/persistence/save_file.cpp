#include "game/persistence/save_file.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "game/persistence/save_stream.h"

namespace game {
namespace {

using engine::Log;

std::string folder_of(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + (slash == 0));
}

// Writes a whole file and flushes it to disk before it counts as written.
FileResult write_durably(SaveFileSystem& fs, const std::string& path,
                         std::span<const uint8_t> bytes) {
  SaveFileSystem::Handle handle = -1;
  FileResult r = fs.create(path, handle);
  if (!r) return r;
  r = fs.write(handle, bytes);
  if (r) r = fs.sync(handle);
  FileResult closed = fs.close(handle);
  if (r && !closed) r = closed;
  if (!r) fs.remove(path);
  return r;
}

}  // namespace

std::string save_file_path() {
  std::string dir = engine::Files::data_dir();
  if (dir.empty()) return {};
  // The file system's root is the one folder that keeps its separator.
  return dir + (dir.back() == '/' ? "save.dat" : "/save.dat");
}

nrbf::Result<GameData> read_save_file(const std::string& path, SaveFileSystem& fs) {
  std::vector<uint8_t> bytes;
  FileResult r = fs.read(path, kMaxSaveFileBytes, bytes);
  if (!r) return nrbf::Error{r.error};
  return read_save(bytes);
}

SaveLoad load_save_file(const std::string& path, SaveFileSystem& fs) {
  SaveLoad result;
  if (!fs.exists(path)) return result;
  nrbf::Result<GameData> data = read_save_file(path, fs);
  if (data) {
    result.outcome = SaveLoad::Outcome::Loaded;
    result.data = std::move(data).value();
    return result;
  }
  result.outcome = SaveLoad::Outcome::Failed;
  result.error = data.error().message;
  Log::error("Cannot load save file " + path + ": " + result.error);

  const std::string bad = bad_save_path(path);
  if (FileResult moved = fs.rename(path, bad)) {
    fs.sync_folder(folder_of(path));
    Log::info("Moved unreadable save file to " + bad);
  } else {
    Log::error(moved.error);
  }

  const std::string backup = backup_save_path(path);
  if (!fs.exists(backup)) return result;
  nrbf::Result<GameData> previous = read_save_file(backup, fs);
  if (!previous) {
    Log::error("Cannot load backup save file " + backup + ": " + previous.error().message);
    return result;
  }
  Log::info("Loaded backup save file " + backup);
  result.outcome = SaveLoad::Outcome::LoadedBackup;
  result.data = std::move(previous).value();
  result.error.clear();
  return result;
}

FileResult write_save_file(const std::string& path, std::span<const uint8_t> bytes,
                           SaveFileSystem& fs) {
  const std::string folder = folder_of(path);
  if (fs.exists(path)) {
    std::vector<uint8_t> old;
    bool good = fs.read(path, kMaxSaveFileBytes, old) && read_save(old).ok();
    if (good) {
      if (std::equal(old.begin(), old.end(), bytes.begin(), bytes.end()))
        return FileResult::success();
      const std::string backup = backup_save_path(path);
      const std::string backup_temp = backup + ".tmp";
      FileResult kept = write_durably(fs, backup_temp, old);
      if (kept) kept = fs.rename(backup_temp, backup);
      // A backup that cannot be written is no reason to lose the new progress.
      if (!kept) Log::error("Cannot keep the previous save: " + kept.error);
    } else if (FileResult moved = fs.rename(path, bad_save_path(path)); !moved) {
      // Never overwrite a save the game could not read; it may still be recovered.
      return moved;
    } else {
      Log::info("Moved unreadable save file to " + bad_save_path(path));
    }
  }
  const std::string temp = path + ".tmp";
  FileResult r = write_durably(fs, temp, bytes);
  if (!r) return r;
  r = fs.rename(temp, path);
  if (!r) {
    fs.remove(temp);
    return r;
  }
  return fs.sync_folder(folder);
}

void delete_save_file(const std::string& path, SaveFileSystem& fs) {
  const std::string backup = backup_save_path(path);
  // The backup goes first: a reset cut short must not leave old progress to come back.
  for (const std::string& extra : {backup, backup + ".tmp", path + ".tmp"}) {
    if (!fs.exists(extra)) continue;
    FileResult r = fs.remove(extra);
    if (!r)
      Log::error(r.error);
    else if (extra == backup)
      Log::info("File deleted- " + backup);
  }
  if (fs.exists(path)) {
    if (FileResult r = fs.remove(path))
      Log::info("File deleted- " + path);
    else
      Log::error(r.error);
  } else {
    Log::info("Error:File does't exist- " + path);
  }
  fs.sync_folder(folder_of(path));
}

void delete_save_file() {
  std::string path = save_file_path();
  if (path.empty()) {
    Log::error("No data folder for the save file");
    return;
  }
  delete_save_file(path);
}

}  // namespace game
