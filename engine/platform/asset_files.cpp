/*
 * Looks a resource up in the assets folder and returns its path only when a regular file is really
 * there.
 */
#include "engine/platform/asset_files.h"

#include <filesystem>

#include "engine/platform/resources.h"

namespace engine {

std::string asset_file(const std::string& path, const std::string& ext) {
  auto file = Resources::path(path, ext);
  std::error_code ec;
  if (!file || !std::filesystem::is_regular_file(*file, ec)) return {};
  return file->string();
}

}  // namespace engine
