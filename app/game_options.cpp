#include "app/game_options.h"

namespace app {

GameOptionsResult take_game_options(int argc, const char* const* argv) {
  GameOptionsResult result;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::optional<std::string> value;
    if (arg == "--input") {
      if (i + 1 >= argc) {
        result.error = "--input needs a value: FILE";
        return result;
      }
      value = argv[++i];
    } else if (arg.rfind("--input=", 0) == 0) {
      value = arg.substr(8);
    } else {
      result.rest.push_back(arg);
      continue;
    }
    if (value->empty()) {
      result.error = "--input needs a non-empty FILE";
      return result;
    }
    if (result.options.input) {
      result.error = "--input given twice";
      return result;
    }
    result.options.input = *value;
  }
  result.ok = true;
  return result;
}

std::string game_options_help() {
  return "  --input FILE        play a script of touches and keys, windowed or headless (README)\n";
}

}  // namespace app
