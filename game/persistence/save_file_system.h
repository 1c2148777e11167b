#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace game {

struct FileResult {
  // Why a read gave no bytes. An I/O error may pass (a busy disk, too many open files, a
  // permission being fixed); a file that is too large or not a file stays so.
  enum class Problem { None, Io, TooLarge, NotAFile };

  bool ok = false;
  std::string error;  // what failed, naming the file
  Problem problem = Problem::None;
  int code = 0;  // the system's error number (ENOSPC, EROFS...), 0 when it gave none

  explicit operator bool() const { return ok; }
  static FileResult success() { return {true, {}, Problem::None, 0}; }
  static FileResult failure(std::string error, Problem problem = Problem::Io, int code = 0) {
    return {false, std::move(error), problem, code};
  }
};

// The file operations the save file goes through, one call per step, so that a test can
// fail (or cut short) any single step and check what a crash there would leave on disk.
class SaveFileSystem {
 public:
  using Handle = int;

  virtual ~SaveFileSystem() = default;

  virtual bool exists(const std::string& path) = 0;
  // The whole file; a file above max_bytes is refused instead of read, and so is anything
  // that is not a regular file (a FIFO is not waited on).
  virtual FileResult read(const std::string& path, size_t max_bytes,
                          std::vector<uint8_t>& bytes) = 0;
  // Creates the file, or empties one that is there.
  virtual FileResult create(const std::string& path, Handle& handle) = 0;
  virtual FileResult write(Handle handle, std::span<const uint8_t> bytes) = 0;
  // Flushes the file's contents to the disk.
  virtual FileResult sync(Handle handle) = 0;
  virtual FileResult close(Handle handle) = 0;
  // Replaces `to` in one step, if it is there.
  virtual FileResult rename(const std::string& from, const std::string& to) = 0;
  virtual FileResult remove(const std::string& path) = 0;
  // Makes renames and removals in the folder survive a power cut.
  virtual FileResult sync_folder(const std::string& folder) = 0;
  // Whether a save could replace the file at path: nothing but a regular file is there, and
  // its folder takes new files. Asks, changes nothing.
  virtual FileResult writable(const std::string& path) = 0;

  // The machine's own files.
  static SaveFileSystem& disk();
  // The files the game's save goes through: the disk, unless a test put another in place
  // (null goes back to the disk).
  static SaveFileSystem& current();
  static void use(SaveFileSystem* fs);
};

}  // namespace game
