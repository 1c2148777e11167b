#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/command_line.h"
#include "game/rules/object_names.h"

namespace app {

// The options only this game has, taken out before the engine's own are read.
struct GameOptions {
  std::optional<int> level;               // --level N: with --dev --scene Play, a fight on level N
  std::optional<std::string> input;       // --input FILE: a script of touches and keys
  std::optional<std::string> record;      // --record FILE: the session's input written as a script
  bool check_levels = false;              // --check-levels: check the packaged level files
  std::optional<std::string> print_save;  // --print-save FILE: a save file's fields as JSON
};

// The first scene without --scene, and the window's title.
inline constexpr const char* kFirstScene = game::kSceneMain;
inline constexpr const char* kWindowTitle = "Gridfleet";

struct GameOptionsResult {
  bool ok = false;
  GameOptions options;
  std::vector<std::string> rest;  // everything else, in order, for the engine's parser
  std::string error;              // what was wrong, naming the option

  explicit operator bool() const { return ok; }
};

// Accepts "--level N" / "--level=N" with N a whole number from 1 to level_last,
// "--input FILE" / "--input=FILE", "--check-levels" and "--print-save FILE"; each at most once.
GameOptionsResult take_game_options(const std::vector<std::string>& args, int level_last);

// What is wrong with the game's options together with the engine's, if anything: the tools
// (--check-levels, --print-save) run alone, --level needs --dev --scene Play, a headless run
// needs something that ends it.
std::optional<std::string> options_conflict(const GameOptions& game,
                                            const engine::CommandLineOptions& engine);

// The options of a run that its replay needs too (--scene, --dev, --level, --assets), as
// they were given, for the head of a recorded session.
std::string replay_options(const std::vector<std::string>& args);

// Lines of --help for the options above, in the engine's layout.
std::string game_options_help();

// The state the level select leaves for a fight on `level`: the save file read (as the level
// select's scene reads it on its first start), the game started and the level chosen.
void prepare_direct_fight(int level);

}  // namespace app
