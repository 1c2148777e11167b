/*
 * Turns the program's arguments into a CommandLineOptions or an error text. One table tells both
 * the parser and the help text which options exist and which take a value; the parser's if chain
 * then stores each value in its field. Single values are checked as they are read. Rules that tie
 * two options together wait until the loop is done, so the options can come in any order. A
 * repeated option overwrites the earlier one.
 */
#include "engine/platform/command_line.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/number_text.h"

namespace engine {
namespace {

struct OptionInfo {
  const char* name;
  const char* value;  // nullptr for a flag
  const char* meaning;
};

// A new entry also needs a branch in parse_command_line; without one the option is accepted and
// has no effect.
constexpr OptionInfo kOptions[] = {
    {"--data-dir", "DIR", "the per-user data folder (the save file lives there)"},
    {"--assets", "DIR", "where assets/ is (default: next to the program, then installed data)"},
    {"--scene", "NAME", "the first scene"},
    {"--dev", nullptr, "a development run: development controls, revive without an advert"},
    {"--seed", "N", "seed the random numbers so that a run can be replayed"},
    {"--headless", nullptr, "no window, no sound device: the same game on scripted time"},
    {"--frames", "N", "with --headless: stop after N frames (frame time 1/60 s; a day at most)"},
    {"--seconds", "S", "with --headless: stop after S seconds of game time (86400 at most)"},
    {"--screenshot", "FILE", "write a PNG of the window after --after S seconds, then exit"},
    {"--after", "S", "with --screenshot: when to take it, in seconds"},
    {"--help", nullptr, "show this help"},
};

// A day of game time bounds a run: long enough for any soak, and a typo like 1e300 is no
// run that never ends.
constexpr double kLongestRun = 24 * 60 * 60;
// 5,184,000 frames, a day at 60 a second. It must fit an int, because --frames is cast to one
// after this check.
constexpr long long kMostFrames = 24 * 60 * 60 * 60;

const OptionInfo* find_option(std::string_view name) {
  for (const auto& o : kOptions)
    if (name == o.name) return &o;
  return nullptr;
}

bool parse_int(const std::string& text, long long lo, long long hi, long long& out) {
  long long v = 0;
  const char* end = text.data() + text.size();
  // from_chars skips no blanks, takes no plus sign and reports overflow through ec. It stops
  // quietly at the first character that is no digit, so the ptr test is what refuses "12x".
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end || text.empty() || v < lo || v > hi) return false;
  out = v;
  return true;
}

bool parse_seconds(const std::string& text, double& out) {
  double v = 0;
  // The finite test is needed for NaN, which would slip past both range comparisons because each
  // is false for it.
  if (!read_number(text, v) || !std::isfinite(v) || v < 0 || v > kLongestRun) return false;
  out = v;
  return true;
}

}  // namespace

CommandLineResult parse_command_line(const std::vector<std::string>& args) {
  CommandLineResult result;
  CommandLineOptions& o = result.options;
  // Returns a copy of result that still holds the options read so far, so a caller has to look at
  // ok before using them.
  auto fail = [&](std::string message) {
    result.ok = false;
    result.error = std::move(message);
    return result;
  };

  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    // Only a name that starts with "--" is split, and at the first '=': "--data-dir=a=b" gives the
    // value "a=b".
    if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    const OptionInfo* info = find_option(name);
    if (!info) return fail("unknown option: " + args[i]);
    if (!info->value) {
      // An empty value counts as one, so "--dev=" is refused too.
      if (value) return fail(name + " takes no value");
    } else if (!value) {
      if (i + 1 >= args.size()) return fail(name + " needs a value: " + info->value);
      // The next argument is taken whatever it looks like: "--scene --dev" makes "--dev" the
      // scene's name. The increment keeps the loop from reading it again as an option.
      value = args[++i];
    }

    // "--data-dir=" gets this far with an empty text, which Files::set_data_dir would take as no
    // choice at all.
    if (name == "--data-dir" || name == "--assets" || name == "--screenshot" || name == "--scene") {
      if (value->empty()) return fail(name + " needs a non-empty " + info->value);
    }
    long long n = 0;
    double s = 0;
    if (name == "--data-dir") {
      o.data_dir = *value;
    } else if (name == "--assets") {
      o.assets = *value;
    } else if (name == "--scene") {
      o.scene = *value;
    } else if (name == "--dev") {
      o.dev = true;
    } else if (name == "--seed") {
      if (!parse_int(*value, 0, std::numeric_limits<uint32_t>::max(), n))
        return fail("--seed needs a whole number from 0 to 4294967295, not \"" + *value + "\"");
      o.seed = static_cast<uint32_t>(n);
    } else if (name == "--headless") {
      o.headless = true;
    } else if (name == "--frames") {
      if (!parse_int(*value, 0, kMostFrames, n))
        return fail("--frames needs a whole number of frames from 0 to " +
                    std::to_string(kMostFrames) + " (a day), not \"" + *value + "\"");
      o.frames = static_cast<int>(n);
    } else if (name == "--seconds") {
      if (!parse_seconds(*value, s))
        return fail("--seconds needs a number of seconds from 0 to 86400 (a day), not \"" + *value +
                    "\"");
      o.seconds = s;
    } else if (name == "--screenshot") {
      o.screenshot = *value;
    } else if (name == "--after") {
      if (!parse_seconds(*value, s))
        return fail("--after needs a number of seconds from 0 to 86400 (a day), not \"" + *value +
                    "\"");
      o.after = s;
    } else if (name == "--help") {
      o.help = true;
    }
  }

  // These tests ask whether an option was given, not what its value is: "--frames 0" without
  // --headless is refused as well.
  if ((o.frames || o.seconds) && !o.headless)
    return fail("--frames and --seconds work only with --headless");
  if (o.screenshot && !o.after) return fail("--screenshot needs --after S");
  if (o.after && !o.screenshot) return fail("--after works only with --screenshot FILE");
  result.ok = true;
  return result;
}

CommandLineResult parse_command_line(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Starts at 1 because argv[0] is the program's name.
  for (int i = 1; i < argc; ++i)
    args.emplace_back(argv[i]);
  return parse_command_line(args);
}

std::string command_line_help(std::string_view program) {
  std::string text = "usage: " + std::string(program) + " [options]\n\noptions:\n";
  for (const auto& o : kOptions) {
    std::string left = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
    // Meanings line up at column 22: "  --screenshot FILE" has 19 characters and gets 3 blanks. A
    // left side of 22 or more gets two blanks, so it never runs into its meaning.
    if (left.size() < 22)
      left.resize(22, ' ');
    else
      left += "  ";
    text += left + o.meaning + "\n";
  }
  return text;
}

}  // namespace engine
