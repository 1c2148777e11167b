#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// The options only this game has, taken out before the engine's own are read.
struct GameOptions {
  std::optional<int> level;           // --level N: with --dev --scene Play, a fight on level N
  std::optional<std::string> input;   // --input FILE: a script of touches and keys
  std::optional<std::string> record;  // --record FILE: the session's input written as a script
};

struct GameOptionsResult {
  bool ok = false;
  GameOptions options;
  std::vector<std::string> rest;  // everything else, in order, for the engine's parser
  std::string error;              // what was wrong, naming the option

  explicit operator bool() const { return ok; }
};

// Accepts "--level N" / "--level=N" with N a whole number from 1 to level_last, and
// "--input FILE" / "--input=FILE"; each at most once.
GameOptionsResult take_game_options(const std::vector<std::string>& args, int level_last);

// The options of a run that its replay needs too (--scene, --dev, --level, --assets), as
// they were given, for the head of a recorded session.
std::string replay_options(const std::vector<std::string>& args);

// Lines of --help for the options above, in the engine's layout.
std::string game_options_help();

// The state the level select leaves for a fight on `level`: the save file read (as the level
// select's scene reads it on its first start), the game started and the level chosen.
void prepare_direct_fight(int level);

}  // namespace app
