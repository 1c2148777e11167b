#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CommandLineOptions {
  std::optional<std::string> data_dir;    // --data-dir DIR
  std::optional<std::string> assets;      // --assets DIR
  std::optional<std::string> scene;       // --scene NAME (the game names its first)
  bool dev = false;                       // --dev
  std::optional<uint32_t> seed;           // --seed N
  bool headless = false;                  // --headless
  std::optional<int> frames;              // --frames N (with --headless)
  std::optional<double> seconds;          // --seconds S (with --headless)
  std::optional<std::string> screenshot;  // --screenshot FILE (with --after S)
  std::optional<double> after;            // --after S
  bool help = false;                      // --help
};

struct CommandLineResult {
  bool ok = false;
  CommandLineOptions options;
  std::string error;  // what was wrong, naming the option

  explicit operator bool() const { return ok; }
};

// Accepts "--name value" and "--name=value"; rejects unknown options, missing or bad
// values and options that need another one.
CommandLineResult parse_command_line(const std::vector<std::string>& args);
CommandLineResult parse_command_line(int argc, const char* const* argv);

// The text of --help: every option, one line each.
std::string command_line_help(std::string_view program);

}  // namespace engine
