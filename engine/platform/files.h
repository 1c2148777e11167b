#pragma once

#include <string>
#include <string_view>

namespace engine {

// Outcome of a file operation; error says what failed and on which file.
struct FileStatus {
  bool ok = false;
  std::string error;

  explicit operator bool() const { return ok; }
};

struct FileData {
  bool ok = false;
  std::string bytes;
  std::string error;

  explicit operator bool() const { return ok; }
};

// Whole-file access and the per-user data folder. Nothing here throws.
class Files {
 public:
  // The folder given with --data-dir; an empty text goes back to SDL's per-user folder.
  static void set_data_dir(std::string_view dir);
  // The per-user data folder, created if missing, without a trailing separator, so that
  // data_dir() + "/save.dat" names the save file. Empty when no folder can be made.
  static std::string data_dir();

  static bool exists(const std::string& path);
  static FileData read(const std::string& path);
  // Writes a sibling temporary file and renames it over the target, so a failed write
  // leaves the old contents in place.
  static FileStatus write(const std::string& path, std::string_view bytes);
  // Removing a file that is not there succeeds.
  static FileStatus remove(const std::string& path);
  static FileStatus rename(const std::string& from, const std::string& to);
  // Where the data folder lives in memory (a browser page), starts copying it to lasting
  // storage (the page's IndexedDB); nothing elsewhere. write, remove and rename call it when
  // they succeed; code that changes files another way (the save file's own writer) calls it
  // once its change is complete.
  static void persist();
};

}  // namespace engine
