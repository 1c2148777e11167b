#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// The options only this game has, taken out before the engine's own are read.
struct GameOptions {
  std::optional<std::string> input;  // --input FILE: a script of touches and keys
};

struct GameOptionsResult {
  bool ok = false;
  GameOptions options;
  std::vector<std::string> rest;  // everything else, for the engine's parser
  std::string error;
};

GameOptionsResult take_game_options(int argc, const char* const* argv);

// Lines of --help for the options above, in the engine's layout.
std::string game_options_help();

}  // namespace app
