/*
 * Maps resource names to files under a single assets folder. path() checks the name, finds the
 * folder and joins the two; read_text() builds on it and loads the file. The folder is searched
 * for again on each call, so set_assets_dir takes effect at once, while the program's own folder
 * is asked of SDL once and kept.
 */
#include "engine/platform/resources.h"

#include <SDL.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

std::filesystem::path& chosen_dir() {
  static std::filesystem::path dir;
  return dir;
}

std::filesystem::path program_dir() {
  // The lambda runs at the first call only, and an empty answer is kept as well. SDL_GetBasePath
  // returns memory the caller must free.
  static const std::filesystem::path dir = [] {
    std::filesystem::path p;
    if (char* base = SDL_GetBasePath()) {
      p = base;
      SDL_free(base);
    }
    return p;
  }();
  return dir;
}

bool is_dir(const std::filesystem::path& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_directory(p, ec);
}

}  // namespace

void Resources::set_assets_dir(const std::filesystem::path& dir) {
  chosen_dir() = dir;
}

std::filesystem::path Resources::assets_dir() {
  // A folder given on the command line is used alone: falling back silently would hide a
  // mistyped path behind the packaged assets.
  if (!chosen_dir().empty()) return is_dir(chosen_dir()) ? chosen_dir() : std::filesystem::path();
  // With no program folder the first two places stay empty and is_dir refuses them; joining
  // "assets" to an empty path would point into the working directory.
  const std::filesystem::path candidates[] = {
      program_dir().empty() ? std::filesystem::path() : program_dir() / "assets",
      // The installed data folder seen from the installed program, wherever the prefix went.
      program_dir().empty()
          ? std::filesystem::path()
          : (program_dir() / GRIDFLEET_DATA_DIR_FROM_PROGRAM / "assets").lexically_normal(),
      std::filesystem::path(GRIDFLEET_INSTALL_DATA_DIR "/assets"),
      std::filesystem::path(GRIDFLEET_SOURCE_DIR "/assets"),
  };
  for (const auto& c : candidates)
    if (is_dir(c)) return c;
  return {};
}

bool Resources::is_valid_name(std::string_view resource) {
  if (resource.empty() || resource.front() == '/') return false;
  if (resource.find('\\') != std::string_view::npos) return false;
  if (resource.find('\0') != std::string_view::npos) return false;
  // Catches a drive name such as "C:file", which has no slash to give it away.
  if (resource.size() >= 2 && resource[1] == ':') return false;
  size_t start = 0;
  // The <= lets a trailing slash be seen: for "a/", start becomes 2, equal to the size, and the
  // empty part found there is refused. After a good last part, start is size + 1 and the loop
  // ends.
  while (start <= resource.size()) {
    size_t end = resource.find('/', start);
    if (end == std::string_view::npos) end = resource.size();
    const std::string_view part = resource.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::filesystem::path> Resources::path(std::string_view resource,
                                                     std::string_view extension) {
  // The bare name is tested as well because an extension can hide a bad one: "levels/" is refused,
  // yet "levels/.txt" would pass.
  if (!is_valid_name(resource) || !is_valid_name(std::string(resource) + std::string(extension))) {
    Log::error("Refused resource path: " + std::string(resource) + std::string(extension));
    return std::nullopt;
  }
  const std::filesystem::path dir = assets_dir();
  if (dir.empty()) {
    Log::error("No assets folder found for resource: " + std::string(resource));
    return std::nullopt;
  }
  return dir / (std::string(resource) + std::string(extension));
}

std::optional<std::string> Resources::read_text(std::string_view resource) {
  const std::optional<std::filesystem::path> file = path(resource, ".txt");
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file passes and gives an empty string, not nullopt.
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

}  // namespace engine
