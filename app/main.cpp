/*
 * Turns the command line into a refusal, the help text, one run of a tool, or the game itself. The
 * game's options are taken out first, the engine's parser reads the remainder, and the two results
 * are then checked against each other. A refused command line, script or assets folder ends with
 * status 2 before any scene is run.
 */
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/game_options.h"
#include "app/program.h"
#include "engine/platform/command_line.h"
#include "engine/platform/files.h"
#include "engine/platform/resources.h"
#include "game/persistence/print_save.h"
#include "game/rules/global_variables.h"
#include "game/rules/level_checker.h"
#include "game/rules/text_file.h"
#include "tools/replay/input_script_file.h"

namespace {

// The summary line is printed even when there are no problems; the exit status, 0 or 1, carries
// the result.
int check_levels() {
  const game::LevelCheckReport report = game::check_packaged_levels();
  for (const std::string& p : report.problems)
    std::printf("%s\n", p.c_str());
  std::printf("checked %d level files in %s: %zu problem(s)\n", report.levels_checked,
              engine::Resources::assets_dir().string().c_str(), report.problems.size());
  return report.ok() ? 0 : 1;
}

// An error of the command line for the terminal: what the user typed may hold control bytes.
void refuse(const std::string& error, bool see_help = true) {
  std::fprintf(stderr, "gridfleet: %s%s\n", game::printable_text(error).c_str(),
               see_help ? " (see gridfleet --help)" : "");
}

int print_save(const std::string& file) {
  return game::print_save(file);
}

// Without its levels and pictures the game would draw placeholders and fight empty ships.
std::optional<std::string> assets_problem(const engine::CommandLineOptions& options) {
  const std::filesystem::path dir = engine::Resources::assets_dir();
  // An empty path means that no folder is in use; the message depends on whether the user named
  // one.
  if (dir.empty()) {
    if (options.assets) return "the assets folder " + *options.assets + " is not a folder";
    return std::string(
        "no assets folder found (next to the program, installed, or in the "
        "source tree); name one with --assets DIR");
  }
  std::error_code ec;
  // is_directory is asked first so that is_empty looks only at a folder that exists. With ec, a
  // failure does not throw.
  for (const char* part : {"levels", "images"})
    if (!std::filesystem::is_directory(dir / part, ec) || std::filesystem::is_empty(dir / part, ec))
      return "the assets folder " + dir.string() + " has no " + part + "/ in it";
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  // argv[0] is the program's name, not an option.
  for (int i = 1; i < argc; ++i)
    args.emplace_back(argv[i]);
  const app::GameOptionsResult game_options =
      app::take_game_options(args, game::GlobalVariables::level_last);
  if (!game_options.ok) {
    refuse(game_options.error);
    return 2;
  }
  const engine::CommandLineResult cl = engine::parse_command_line(game_options.rest);
  if (!cl.ok) {
    refuse(cl.error);
    return 2;
  }
  const engine::CommandLineOptions& options = cl.options;
  if (options.help) {
    std::fputs(engine::command_line_help("gridfleet").c_str(), stdout);
    std::fputs(app::game_options_help().c_str(), stdout);
    return 0;
  }
  const app::GameOptions& game = game_options.options;
  if (const auto conflict = app::options_conflict(game, options)) {
    refuse(*conflict);
    return 2;
  }
  // The whole script is checked before anything runs.
  engine::InputScript script;
  if (game.input) {
    game::InputScriptFile file = game::read_input_script(*game.input);
    if (!file.ok) {
      refuse(file.error, false);
      return 2;
    }
    script = std::move(file.script);
  }
  // The folders must be set before the steps below: assets_problem and check_levels both read
  // Resources::assets_dir().
  if (options.data_dir) engine::Files::set_data_dir(*options.data_dir);
  if (options.assets) engine::Resources::set_assets_dir(*options.assets);

  // Comes before the assets check, so a save file can be printed without an assets folder.
  if (game.print_save) return print_save(*game.print_save);
  if (const auto problem = assets_problem(options)) {
    refuse(*problem, false);
    return 2;
  }
  if (game.check_levels) return check_levels();
  if (game.level) app::prepare_direct_fight(*game.level);
  // replay_options gets the full args and not rest, from which --level has already been taken.
  return app::run_program(options, std::move(script), game.record, app::replay_options(args));
}
