#pragma once

#include <string>
#include <string_view>

namespace game {

// What the player chose that is not progress. It lives in its own small text file beside
// save.dat, so the save keeps the format other readers share.
struct Settings {
  int fight_speed = 1;       // 1, 2 or 3 times as fast
  int music_volume = 80;     // percent
  int effects_volume = 100;  // percent
  bool mute = false;
  bool screen_shake = true;  // the fight's picture jolts when a base is hit or destroyed
  bool vibration = true;     // the device vibrates when the player's base is hit and on a win
  // The first fights' hints the player has been through: how to steer, that a prize is
  // caught by touching it, and where caught parts wait. Cleared by "Show hints again".
  bool hint_steer_done = false;
  bool hint_prize_done = false;
  bool hint_parts_done = false;

  bool operator==(const Settings&) const = default;
};

inline constexpr int kSlowestFightSpeed = 1;
inline constexpr int kFastestFightSpeed = 3;
inline constexpr int kLoudestVolume = 100;

// Files::data_dir() + "/settings.txt", or empty when there is no data folder.
std::string settings_file_path();

// The file's text: one `key=value` a line, e.g. "music_volume=80" or "screen_shake=0". A value that
// is missing, unreadable or out of range keeps its default, and so do the others only when they are
// bad too; `problem` (when given) gets what was wrong, empty when nothing was.
Settings parse_settings(std::string_view text, std::string* problem = nullptr);
std::string settings_text(const Settings& settings);

// The settings in use. Read from the file the first time (and again when the data folder
// changes); a missing or damaged file gives the defaults and one log line.
const Settings& settings();
// Makes `changed` the settings in use and writes the file (a temporary file renamed over
// it, so a failed write keeps the old one). False, with a log line, when it cannot be
// written; the settings in use change all the same.
bool save_settings(const Settings& changed);

}  // namespace game
