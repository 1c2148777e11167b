/*
 * Works on whole files and settles where the per-user data folder is, handing failures back as a
 * status and a text. The filesystem calls take an error_code, which makes them report instead of
 * throw. A folder chosen through set_data_dir is kept in a function-local static and goes before
 * SDL's. data_dir works its answer out afresh on each call, so the choice has to be made before
 * the first call that should see it.
 */
#include "engine/platform/files.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string& chosen_dir() {
  static std::string dir;
  return dir;
}

std::string without_trailing_separator(std::string dir) {
  // Stopping at one character keeps the root folder "/" from becoming an empty path.
  while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\'))
    dir.pop_back();
  return dir;
}

FileStatus failure(const std::string& what, const std::string& path, const std::error_code& ec) {
  return {false, what + " " + path + ": " + (ec ? ec.message() : std::string("failed"))};
}

}  // namespace

void Files::set_data_dir(std::string_view dir) {
  chosen_dir() = std::string(dir);
}

std::string Files::data_dir() {
  std::string dir;
  if (!chosen_dir().empty()) {
    dir = without_trailing_separator(chosen_dir());
  } else if (char* pref = SDL_GetPrefPath(nullptr, "gridfleet")) {
    dir = without_trailing_separator(pref);
    // SDL hands the string over to the caller; dir already holds its own copy.
    SDL_free(pref);
  } else {
    Log::error(std::string("No per-user data folder: ") + SDL_GetError());
    return {};
  }
  std::error_code ec;
  // A folder that is already there is no error here.
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) {
    Log::error("Cannot create the data folder " + dir + ": " + ec.message());
    return {};
  }
  return dir;
}

bool Files::exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

FileData Files::read(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return {false, {}, "File not found: " + path};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {false, {}, "Cannot open " + path};
  std::ostringstream bytes;
  // An empty file makes this set failbit on bytes, not on in, so it still reads as ok with no
  // bytes.
  bytes << in.rdbuf();
  if (in.bad()) return {false, {}, "Cannot read " + path};
  return {true, std::move(bytes).str(), {}};
}

FileStatus Files::write(const std::string& path, std::string_view bytes) {
  const std::string temp = path + ".tmp";
  {
    // The stream lives only in this block, so the temporary file is closed before it is renamed.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return {false, "Cannot open " + temp + " for writing"};
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing brings a write error such as a full disk to light here, while the target is still
    // untouched.
    out.flush();
    if (!out) {
      out.close();
      std::error_code ignored;
      fs::remove(temp, ignored);
      return {false, "Cannot write " + temp};
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return failure("Cannot replace", path, ec);
  }
  persist();
  return {true, {}};
}

FileStatus Files::remove(const std::string& path) {
  std::error_code ec;
  // A missing file shows in the return value and not in ec, so that case goes on to persist() too.
  fs::remove(path, ec);
  if (ec) return failure("Cannot delete", path, ec);
  persist();
  return {true, {}};
}

FileStatus Files::rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) return failure("Cannot rename " + from + " to", to, ec);
  persist();
  return {true, {}};
}

void Files::persist() {
#ifdef __EMSCRIPTEN__
  // The page's script copies the folder in the background, one copy at a time.
  EM_ASM({
    if (Module.persistFiles) Module.persistFiles();
  });
#endif
}

}  // namespace engine
