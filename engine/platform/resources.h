#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Packaged resources by path: "levels/7" is assets/levels/7.txt. The assets folder is the
// one given with --assets, else assets/ next to the program, else the installed data
// folder as seen from the program (share/gridfleet beside bin/, so an installed tree can be
// moved), else the installed data folder, else the source tree's (so tests and tools find
// it from the build folder).
class Resources {
 public:
  // An empty path goes back to searching the default places.
  static void set_assets_dir(const std::filesystem::path& dir);
  // The folder in use; empty when none of the places exists.
  static std::filesystem::path assets_dir();

  // Relative paths of plain names only: no "..", no absolute path, no backslash, no empty
  // part. A refused name is logged as an error by the calls below.
  static bool is_valid_name(std::string_view resource);

  // The whole text of a text resource; absent when refused or missing.
  static std::optional<std::string> read_text(std::string_view resource);
  // The file of a resource with the given extension (".svg", ".wav"...), whether or not it
  // exists; absent when the name is refused or there is no assets folder.
  static std::optional<std::filesystem::path> path(std::string_view resource,
                                                   std::string_view extension);
};

}  // namespace engine
