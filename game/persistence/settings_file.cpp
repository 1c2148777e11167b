/*
 * Keeps one copy of the settings for the whole process, backed by a small text file of key=value
 * lines. settings() fills the copy on first use and again when the file's path changes, while
 * save_settings() replaces it and then writes the file. Reading is forgiving line by line: a bad
 * line is noted and leaves its field alone, and a file that is missing, too large or unreadable
 * gives the defaults. apply() and settings_text() must agree on keys and value forms, or a setting
 * will not survive a restart.
 */
#include "game/persistence/settings_file.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace game {
namespace {

using engine::Log;

// A settings file is a few dozen bytes; anything near this is not one.
constexpr std::uintmax_t kMaxSettingsBytes = 64 * 1024;
// Enough to say what went wrong without flooding the log with a binary file's lines.
constexpr size_t kProblemsNamed = 3;

std::string_view trimmed(std::string_view s) {
  // The carriage return counts as blank so that files with Windows line endings parse as well.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && blank(s.back()))
    s.remove_suffix(1);
  return s;
}

// A line as the log shows it: short, and without a damaged file's control bytes.
std::string shown(std::string_view line) {
  constexpr size_t kLongest = 40;
  std::string text(line.substr(0, kLongest));
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return line.size() > kLongest ? text + "..." : text;
}

// Accepts the text only when all of it is a number within lo and hi. "80%" fails because parsing
// stops before the end, and a number too big for int fails through ec. out is written only on
// success, which is how a bad value keeps the default.
bool read_int(std::string_view text, int lo, int hi, int& out) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi)
    return false;
  out = value;
  return true;
}

bool read_bool(std::string_view text, bool& out) {
  if (text == "1" || text == "true") {
    out = true;
  } else if (text == "0" || text == "false") {
    out = false;
  } else {
    return false;
  }
  return true;
}

// Applies one key=value; false when the key is unknown or the value unusable.
bool apply(Settings& s, std::string_view key, std::string_view value) {
  // Keys match exactly, case included. When a key is repeated, the last usable value wins.
  if (key == "fight_speed")
    return read_int(value, kSlowestFightSpeed, kFastestFightSpeed, s.fight_speed);
  if (key == "music_volume") return read_int(value, 0, kLoudestVolume, s.music_volume);
  if (key == "effects_volume") return read_int(value, 0, kLoudestVolume, s.effects_volume);
  if (key == "mute") return read_bool(value, s.mute);
  if (key == "screen_shake") return read_bool(value, s.screen_shake);
  if (key == "vibration") return read_bool(value, s.vibration);
  if (key == "hint_steer_done") return read_bool(value, s.hint_steer_done);
  if (key == "hint_prize_done") return read_bool(value, s.hint_prize_done);
  if (key == "hint_parts_done") return read_bool(value, s.hint_parts_done);
  return false;
}

// Five problems give the first three, separated by semicolons, then "; and 2 more".
std::string joined(const std::vector<std::string>& problems) {
  std::string text;
  for (size_t i = 0; i < problems.size() && i < kProblemsNamed; ++i)
    text += (i ? "; " : "") + problems[i];
  if (problems.size() > kProblemsNamed)
    text += "; and " + std::to_string(problems.size() - kProblemsNamed) + " more";
  return text;
}

// read_int refuses values out of range, so clamping before the write keeps the file readable by
// parse_settings.
Settings kept_in_range(Settings s) {
  s.fight_speed = std::clamp(s.fight_speed, kSlowestFightSpeed, kFastestFightSpeed);
  s.music_volume = std::clamp(s.music_volume, 0, kLoudestVolume);
  s.effects_volume = std::clamp(s.effects_volume, 0, kLoudestVolume);
  return s;
}

Settings read_settings_file(const std::string& path) {
  if (path.empty()) {
    Log::error("No data folder for the settings file; using the default settings");
    return {};
  }
  if (!engine::Files::exists(path)) {
    Log::info("No settings file yet, using the default settings: " + path);
    return {};
  }
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // If the size cannot be had, the check is skipped and the read below reports the failure. A file
  // of exactly 64 KiB still passes.
  if (!ec && size > kMaxSettingsBytes) {
    Log::error("Settings file " + path + " is damaged (too large); using the default settings");
    return {};
  }
  const engine::FileData file = engine::Files::read(path);
  if (!file) {
    Log::error("Cannot read settings file: " + file.error + "; using the default settings");
    return {};
  }
  std::string problem;
  Settings s = parse_settings(file.bytes, &problem);
  if (!problem.empty())
    Log::error("Settings file " + path + " is damaged (" + problem +
               "); using the defaults for what could not be read");
  return s;
}

// path records where the settings belong, and loaded tells a first call from one whose path is
// empty.
struct SettingsInUse {
  bool loaded = false;
  std::string path;
  Settings settings;
};

SettingsInUse& in_use() {
  static SettingsInUse s;
  return s;
}

}  // namespace

std::string settings_file_path() {
  const std::string dir = engine::Files::data_dir();
  return dir.empty() ? std::string() : dir + "/settings.txt";
}

Settings parse_settings(std::string_view text, std::string* problem) {
  Settings s;
  std::vector<std::string> problems;
  int line_number = 0;
  while (!text.empty()) {
    // find gives npos, the largest size_t, when no newline is left, so the minimum makes the last
    // line run to the end of the text.
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = trimmed(text.substr(0, end));
    // Steps over the newline too, but never past the end. For "a=1\nb=2" the first pass removes 4
    // characters and the second 3, which ends the loop.
    text.remove_prefix(std::min(end + 1, text.size()));
    // Counted before blank and # lines are skipped, so the reported number matches the line in the
    // file.
    ++line_number;
    if (line.empty() || line.front() == '#') continue;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      problems.push_back("line " + std::to_string(line_number) + " is not key=value");
      continue;
    }
    const std::string_view key = trimmed(line.substr(0, eq));
    const std::string_view value = trimmed(line.substr(eq + 1));
    if (!apply(s, key, value))
      problems.push_back("line " + std::to_string(line_number) + ": " + shown(line));
  }
  if (problem) *problem = joined(problems);
  return s;
}

std::string settings_text(const Settings& s) {
  return "fight_speed=" + std::to_string(s.fight_speed) +
         "\nmusic_volume=" + std::to_string(s.music_volume) +
         "\neffects_volume=" + std::to_string(s.effects_volume) + "\nmute=" + (s.mute ? "1" : "0") +
         "\nscreen_shake=" + (s.screen_shake ? "1" : "0") +
         "\nvibration=" + (s.vibration ? "1" : "0") +
         "\nhint_steer_done=" + (s.hint_steer_done ? "1" : "0") +
         "\nhint_prize_done=" + (s.hint_prize_done ? "1" : "0") +
         "\nhint_parts_done=" + (s.hint_parts_done ? "1" : "0") + "\n";
}

// The reference is to the shared copy, so what it shows changes with a later save_settings() or
// reload. Take a copy to edit and pass that to save_settings().
const Settings& settings() {
  SettingsInUse& u = in_use();
  const std::string path = settings_file_path();
  // An empty path is remembered like any other, so a lasting lack of a data folder is logged once
  // and not at each call.
  if (!u.loaded || u.path != path) {
    u.settings = read_settings_file(path);
    u.path = path;
    u.loaded = true;
  }
  return u.settings;
}

bool save_settings(const Settings& changed) {
  SettingsInUse& u = in_use();
  // Setting path and loaded along with the values stops the next settings() call from reading the
  // old file over them, even if the write below fails.
  u.path = settings_file_path();
  u.settings = kept_in_range(changed);
  u.loaded = true;
  if (u.path.empty()) {
    Log::error("No data folder for the settings file");
    return false;
  }
  const engine::FileStatus written = engine::Files::write(u.path, settings_text(u.settings));
  if (!written) Log::error("Cannot save settings: " + written.error);
  return written.ok;
}

}  // namespace game
