/*
 * Takes --level out of the command line, leaves the other words in order for another parser, and
 * sets up the global state for a fight on that level.
 */
#include "app/level_option.h"

#include <charconv>

#include "game/data/global_variables.h"
#include "game/persistence/save_and_load.h"

namespace app {

namespace {

// Refuses an empty text, trailing characters and a number too large for int: "7" gives 7, "7a"
// gives nothing.
std::optional<int> whole_number(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

GameOptionsResult take_game_options(const std::vector<std::string>& args, int level_last) {
  GameOptionsResult r;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::optional<std::string> value;
    if (a == "--level") {
      if (i + 1 >= args.size()) {
        r.error = "--level needs a level number";
        return r;
      }
      value = args[++i];
    } else if (a.rfind("--level=", 0) == 0) {
      // 8 is the length of "--level=", so "--level=12" leaves "12".
      value = a.substr(8);
    } else {
      r.rest.push_back(a);
      continue;
    }
    const std::optional<int> n = whole_number(*value);
    if (!n || *n < 1 || *n > level_last) {
      r.error =
          "--level: \"" + *value + "\" is not a level from 1 to " + std::to_string(level_last);
      return r;
    }
    r.options.level = *n;
  }
  r.ok = true;
  return r;
}

std::string game_options_help() {
  return "  --level N            with --dev --scene Play: open a fight on level N directly\n";
}

// The assignments follow the load so that nothing read from the save can replace them.
void prepare_direct_fight(int level) {
  game::save_and_load loader;
  loader.LoadFile();
  game::GlobalVariables::game_started = true;
  game::GlobalVariables::level = level;
}

}  // namespace app
