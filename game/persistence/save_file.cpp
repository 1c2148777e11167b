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

std::string bad_save_path(const std::string& path, SaveFileSystem& fs) {
  const std::string first = path + ".bad";
  if (!fs.exists(first)) return first;
  for (int n = 2; n <= 99; ++n) {
    const std::string numbered = first + "." + std::to_string(n);
    if (!fs.exists(numbered)) return numbered;
  }
  return {};
}

nrbf::Result<GameData> read_save_file(const std::string& path, SaveFileSystem& fs) {
  std::vector<uint8_t> bytes;
  FileResult r = fs.read(path, kMaxSaveFileBytes, bytes);
  if (!r) return nrbf::Error{r.error};
  return read_save(bytes);
}

namespace {

// Moves an unusable save out of the way of the next save; the place it went, or empty.
std::string move_aside(const std::string& path, SaveFileSystem& fs) {
  const std::string bad = bad_save_path(path, fs);
  if (bad.empty()) {
    Log::error("No free name to keep the unreadable save file " + path + " under");
    return {};
  }
  if (FileResult moved = fs.rename(path, bad); !moved) {
    Log::error(moved.error);
    return {};
  }
  fs.sync_folder(folder_of(path));
  Log::info("Moved unreadable save file to " + bad);
  return bad;
}

// Whether a read failure is one the file's bytes gave (it stays so) rather than a passing
// error of the disk.
bool file_is_unusable(const FileResult& r) {
  return r.problem == FileResult::Problem::TooLarge || r.problem == FileResult::Problem::NotAFile;
}

}  // namespace

SaveLoad load_save_file(const std::string& path, SaveFileSystem& fs) {
  SaveLoad result;
  const std::string backup = backup_save_path(path);
  if (fs.exists(path)) {
    std::vector<uint8_t> bytes;
    const FileResult read = fs.read(path, kMaxSaveFileBytes, bytes);
    if (!read && !file_is_unusable(read)) {
      result.outcome = SaveLoad::Outcome::Unreadable;
      result.error = read.error;
      Log::error("Cannot read save file " + path + ": " + read.error +
                 "; it is left as it is and will not be saved over");
      return result;
    }
    nrbf::Result<GameData> data =
        read ? read_save(bytes) : nrbf::Result<GameData>(nrbf::Error{read.error});
    if (data) {
      result.outcome = SaveLoad::Outcome::Loaded;
      result.data = std::move(data).value();
      return result;
    }
    result.outcome = SaveLoad::Outcome::Failed;
    result.error = data.error().message;
    Log::error("Cannot load save file " + path + ": " + result.error);
    result.kept_as = move_aside(path, fs);
    // A file that could not be moved is still in the way: saving would overwrite it.
    if (result.kept_as.empty()) return result;
  } else if (fs.exists(backup)) {
    // A crash or a full disk between moving a file aside and renaming the new one in.
    Log::error("Save file " + path + " is missing; trying the backup");
  }

  if (!fs.exists(backup)) return result;
  nrbf::Result<GameData> previous = read_save_file(backup, fs);
  if (!previous) {
    Log::error("Cannot load backup save file " + backup + ": " + previous.error().message);
    return result;
  }
  Log::info("Loaded backup save file " + backup);
  result.outcome = SaveLoad::Outcome::LoadedBackup;
  result.data = std::move(previous).value();
  return result;
}

FileResult write_save_file(const std::string& path, std::span<const uint8_t> bytes,
                           SaveFileSystem& fs) {
  if (bytes.size() > kMaxSaveFileBytes)
    return FileResult::failure("The save would be " + std::to_string(bytes.size()) +
                                   " bytes, more than the " + std::to_string(kMaxSaveFileBytes) +
                                   " a save file may hold",
                               FileResult::Problem::TooLarge);
  const std::string folder = folder_of(path);
  if (fs.exists(path)) {
    std::vector<uint8_t> old;
    const FileResult read = fs.read(path, kMaxSaveFileBytes, old);
    // Never write over a file whose bytes could not be read: they may be a good save.
    if (!read && !file_is_unusable(read)) return read;
    bool good = read && read_save(old).ok();
    if (good) {
      if (std::equal(old.begin(), old.end(), bytes.begin(), bytes.end()))
        return FileResult::success();
      const std::string backup = backup_save_path(path);
      const std::string backup_temp = backup + ".tmp";
      FileResult kept = write_durably(fs, backup_temp, old);
      if (kept) kept = fs.rename(backup_temp, backup);
      // A backup that cannot be written is no reason to lose the new progress.
      if (!kept) Log::error("Cannot keep the previous save: " + kept.error);
    } else if (move_aside(path, fs).empty()) {
      // Never overwrite a save the game could not read; it may still be recovered.
      return FileResult::failure("The unreadable save file " + path + " could not be kept");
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
