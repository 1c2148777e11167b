/*
 * Takes the game's own options out of the command line, checks them together with the engine's,
 * and builds the line of options that a replay needs. take_game_options must come first, since
 * what it leaves in rest is what the engine's parser reads; options_conflict then needs both
 * parsed results. Problems come back as text for the caller to print, and nothing here ends the
 * program. prepare_direct_fight stands apart: it writes the chosen level into the game's global
 * state before a scene is loaded.
 */
#include "app/game_options.h"

#include <charconv>

#include "game/persistence/save_and_load.h"
#include "game/rules/global_variables.h"

namespace app {

namespace {

// The whole text must be a number that fits an int. from_chars stops at the first character it
// cannot use, so "12x" leaves p before end and is refused, as are "+5", " 5" and an overflowing
// number. "-3" is accepted, so the range is for the caller to check.
std::optional<int> whole_number(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
  return value;
}

// "--name VALUE" or "--name=VALUE" at args[i]; advances i past a separate value. Absent when
// args[i] is another option; error set when the value is missing.
std::optional<std::string> option_value(const std::vector<std::string>& args, size_t& i,
                                        const std::string& name, std::string& error) {
  const std::string& a = args[i];
  if (a == name) {
    if (i + 1 >= args.size()) {
      error = name + " needs a value";
      return std::nullopt;
    }
    // The next word is taken whatever it looks like: in "--level --dev" the value is "--dev",
    // which whole_number then refuses.
    return args[++i];
  }
  // rfind from position 0 matches only at the start, so this is a prefix test. "--level=7" gives
  // "7" and "--level=" gives an empty value, not an absent one.
  if (a.rfind(name + "=", 0) == 0) return a.substr(name.size() + 1);
  return std::nullopt;
}

}  // namespace

GameOptionsResult take_game_options(const std::vector<std::string>& args, int level_last) {
  GameOptionsResult r;
  for (size_t i = 0; i < args.size(); ++i) {
    if (std::optional<std::string> value = option_value(args, i, "--level", r.error)) {
      const std::optional<int> n = whole_number(*value);
      // The order matters: *n may be read only once n is known to hold a number.
      if (!n || *n < 1 || *n > level_last) {
        r.error =
            "--level: \"" + *value + "\" is not a level from 1 to " + std::to_string(level_last);
        return r;
      }
      if (r.options.level) {
        r.error = "--level given twice";
        return r;
      }
      r.options.level = *n;
    } else if (std::optional<std::string> file = option_value(args, i, "--input", r.error)) {
      if (file->empty()) {
        r.error = "--input needs a non-empty FILE";
        return r;
      }
      if (r.options.input) {
        r.error = "--input given twice";
        return r;
      }
      r.options.input = *file;
    } else if (std::optional<std::string> out = option_value(args, i, "--record", r.error)) {
      if (out->empty()) {
        r.error = "--record needs a non-empty FILE";
        return r;
      }
      if (r.options.record) {
        r.error = "--record given twice";
        return r;
      }
      r.options.record = *out;
    } else if (!r.error.empty()) {
      // A value missing after one of the three options above ends up here: option_value returned
      // nothing, as for an option that does not match, but left its message in the error.
      return r;
    } else if (args[i] == "--check-levels" || args[i].rfind("--check-levels=", 0) == 0) {
      // The form with "=" is caught here to get a message of its own instead of passing into rest.
      if (args[i] != "--check-levels") {
        r.error = "--check-levels takes no value";
        return r;
      }
      r.options.check_levels = true;
    } else if (std::optional<std::string> save = option_value(args, i, "--print-save", r.error)) {
      if (save->empty()) {
        r.error = "--print-save needs a non-empty FILE";
        return r;
      }
      if (r.options.print_save) {
        r.error = "--print-save given twice";
        return r;
      }
      r.options.print_save = *save;
    } else {
      // Words are passed on in their order, so an engine option such as "--scene Play" keeps its
      // value right behind it.
      r.rest.push_back(args[i]);
    }
  }
  // Set only here, so the early returns above leave ok false.
  r.ok = true;
  return r;
}

// Reports the first conflict found, or nothing when the options fit together.
std::optional<std::string> options_conflict(const GameOptions& game,
                                            const engine::CommandLineOptions& engine) {
  if (game.check_levels && game.print_save)
    return "--check-levels and --print-save cannot go together";
  const char* tool = game.check_levels ? "--check-levels" : game.print_save ? "--print-save" : "";
  if (*tool && (engine.headless || engine.screenshot))
    return std::string(tool) + " runs no game: it cannot go with --headless or --screenshot";
  if (*tool && (game.input || game.record))
    return std::string(game.input ? "--input" : "--record") + " plays a game; it cannot go with " +
           tool;
  // Without a window nothing but the end of a script, a frame count, a time or a screenshot
  // ends a run.
  if (!*tool && engine.headless && !engine.frames && !engine.seconds && !engine.screenshot &&
      !game.input)
    return std::string(
        "--headless needs --frames N, --seconds S, --screenshot FILE or --input FILE to know "
        "when to stop");
  // Without --scene the run opens kFirstScene, so --dev --level 5 alone is refused too.
  if (game.level && (!engine.dev || engine.scene.value_or(kFirstScene) != game::kScenePlay))
    return std::string("--level needs --dev --scene Play");
  return std::nullopt;
}

// Keeps the options in their given order and form: "--dev --record r --scene Play" becomes "--dev
// --scene Play". The seed is not among them because run_program hands it to the recorder
// separately.
std::string replay_options(const std::vector<std::string>& args) {
  std::string kept;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool flag = a == "--dev";
    const bool with_value = a == "--scene" || a == "--level" || a == "--assets";
    const bool joined =
        a.rfind("--scene=", 0) == 0 || a.rfind("--level=", 0) == 0 || a.rfind("--assets=", 0) == 0;
    if (!flag && !with_value && !joined) continue;
    kept += (kept.empty() ? "" : " ") + a;
    // Stepping past the value keeps it from being examined as an option in the next round.
    if (with_value && i + 1 < args.size()) kept += " " + args[++i];
  }
  return kept;
}

std::string game_options_help() {
  return "  --level N           with --dev --scene Play: open a fight on level N directly\n"
         "  --input FILE        play a script of touches and keys, windowed or headless "
         "(README)\n"
         "  --record FILE       write the session's touches and keys as such a script, with "
         "the seed\n"
         "  --check-levels      check every packaged level file and report each problem\n"
         "  --print-save FILE   print the contents of a save file\n"
         "\nWithout --scene the game opens at its main menu, Main.\n";
}

// The save is loaded first so that the two assignments after it stand, whatever the load sets. The
// level is not checked here; main passes one that take_game_options has already held to 1 to
// level_last.
void prepare_direct_fight(int level) {
  game::save_and_load loader;
  loader.LoadFile();
  game::GlobalVariables::game_started = true;
  game::GlobalVariables::level = level;
}

}  // namespace app
