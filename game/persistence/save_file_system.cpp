/*
 * Carries out the steps of saving and loading with POSIX calls, and holds the choice of which file
 * system the game uses. For a durable write the caller goes through create, write, sync and close
 * on one handle, then rename and sync_folder. System errors come back as a FileResult built from
 * errno. The caller owns the handle and must close it even when a write or sync fails.
 */
#include "game/persistence/save_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/platform/files.h"

namespace game {
namespace {

FileResult failure(const std::string& what, const std::string& path) {
  // Copied first, as building the message may change errno. Call this right after the failing
  // call, before any cleanup.
  const int code = errno;
  return FileResult::failure(what + " " + path + ": " + std::strerror(code),
                             FileResult::Problem::Io, code);
}

class DiskFileSystem : public SaveFileSystem {
 public:
  bool exists(const std::string& path) override {
    struct stat st {};
    // A folder, a FIFO or a path that stat fails on all answer false, so false does not prove that
    // the name is free.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }

  FileResult read(const std::string& path, size_t max_bytes, std::vector<uint8_t>& bytes) override {
    bytes.clear();
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return failure("Cannot open", path);
    struct stat st {};
    // Asks about the open descriptor, not the path, so the check covers the very file that is read
    // below.
    if (::fstat(fd, &st) != 0) {
      // Made before the close, which could overwrite errno. After a read error further down, bytes
      // may hold a partial file, so use it only on success.
      FileResult r = failure("Cannot read", path);
      ::close(fd);
      return r;
    }
    if (!S_ISREG(st.st_mode)) {
      ::close(fd);
      return FileResult::failure("Not a file: " + path, FileResult::Problem::NotAFile);
    }
    // Read up to one byte past the limit, so a file that grew after fstat is still caught.
    uint8_t chunk[4096];
    for (;;) {
      ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        FileResult r = failure("Cannot read", path);
        ::close(fd);
        return r;
      }
      if (n == 0) break;
      // Checked before appending, so bytes never grows past the limit. With a limit of 1048576,
      // exactly that many bytes pass and one more is refused.
      if (bytes.size() + static_cast<size_t>(n) > max_bytes) {
        ::close(fd);
        bytes.clear();
        return FileResult::failure("File too large: " + path, FileResult::Problem::TooLarge);
      }
      bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return FileResult::success();
  }

  FileResult create(const std::string& path, Handle& handle) override {
    handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (handle < 0) return failure("Cannot create", path);
    return FileResult::success();
  }

  FileResult write(Handle handle, std::span<const uint8_t> bytes) override {
    size_t done = 0;
    // One call may take only part of the data: if 4096 of 10000 bytes go out, the next call starts
    // at 4096 with 5904 left. A return of 0 counts as failure, since retrying it could loop
    // forever.
    while (done < bytes.size()) {
      ssize_t n = ::write(handle, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return failure("Cannot write", "file " + std::to_string(handle));
      done += static_cast<size_t>(n);
    }
    return FileResult::success();
  }

  FileResult sync(Handle handle) override {
    if (::fsync(handle) != 0) return failure("Cannot flush", "file " + std::to_string(handle));
    return FileResult::success();
  }

  FileResult close(Handle handle) override {
    if (::close(handle) != 0) return failure("Cannot close", "file " + std::to_string(handle));
    return FileResult::success();
  }

  FileResult rename(const std::string& from, const std::string& to) override {
    // Both names must be on the same file system, which is why temporary files sit beside their
    // target.
    if (std::rename(from.c_str(), to.c_str()) != 0) return failure("Cannot rename", from);
    return FileResult::success();
  }

  FileResult remove(const std::string& path) override {
    if (::unlink(path.c_str()) != 0) return failure("Cannot delete", path);
    return FileResult::success();
  }

  FileResult sync_folder(const std::string& folder) override {
    // In a browser the files are in memory until this copies them to the page's storage.
    engine::Files::persist();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failure("Cannot open folder", folder);
    int rc = ::fsync(fd);
    // Some file systems cannot flush a folder; the rename itself has still happened.
    bool unsupported = rc != 0 && (errno == EINVAL || errno == ENOTSUP);
    // errno still belongs to fsync here; the descriptor is closed only after the result is made.
    FileResult r = rc == 0 || unsupported ? FileResult::success() : failure("Cannot flush", folder);
    ::close(fd);
    return r;
  }

  FileResult writable(const std::string& path) override {
    struct stat st {};
    // When nothing is there stat fails and the folder check decides. A regular file's own
    // permissions do not matter, since saving renames a new file over it.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      if (S_ISDIR(st.st_mode))
        return FileResult::failure("A folder is where the save file goes: " + path,
                                   FileResult::Problem::NotAFile, EISDIR);
      return FileResult::failure("Not a file: " + path, FileResult::Problem::NotAFile);
    }
    const size_t slash = path.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? std::string(".") : path.substr(0, slash + (slash == 0));
    if (::access(folder.c_str(), W_OK) != 0) return failure("Cannot write in", folder);
    return FileResult::success();
  }
};

}  // namespace

SaveFileSystem& SaveFileSystem::disk() {
  // Built on the first call and shared from then on; it has no fields, so callers share no state
  // through it.
  static DiskFileSystem fs;
  return fs;
}

namespace {
// Null stands for the disk. The pointer is not owned, so an object given to use() must outlive its
// time in place.
SaveFileSystem* chosen = nullptr;
}  // namespace

SaveFileSystem& SaveFileSystem::current() {
  // Looked up on each call, so a switch through use() affects later calls, while references
  // already handed out stay with the old one.
  return chosen ? *chosen : disk();
}

void SaveFileSystem::use(SaveFileSystem* fs) {
  chosen = fs;
}

}  // namespace game
