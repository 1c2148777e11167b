#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/headless_loop.h"

namespace game {

// A script of touches and keys that replays a game (`gridfleet --input FILE`). One event a
// line:
//   T down X Y [F]       a finger goes down (F: which finger, 0 to 9; 0 when left out)
//   T move X Y [F]       the finger moves
//   T up X Y [F]         the finger lifts
//   T mouse down X Y     the mouse button goes down (mouse move, mouse up likewise)
//   T scroll X Y N       the mouse wheel turns N notches (positive away from the player)
//   T key back           the back key (Escape)
//   T key ctrl+z         a letter with Ctrl
//   T focus lost         the window lost the focus
// T is in seconds of game time from the start of the run; X Y in pixels of the 1080 x 1920
// portrait screen, origin top left, y down. `#` starts a comment; blank lines are skipped.
struct InputScriptFile {
  bool ok = false;
  engine::InputScript script;
  int events = 0;
  std::string error;  // "line N: what is wrong", of the first bad line
};

// An hour of a finger that never rests records about 8 MiB; a larger file is refused, not
// read.
inline constexpr size_t kMaxInputScriptBytes = 16 << 20;

// Every line is checked before any event is used, so a bad script runs nothing. Numbers out
// of their range are refused: times beyond a day, points off the screen, more than 100
// notches of the wheel. Words of the file show in errors with control bytes as \xNN.
InputScriptFile parse_input_script(std::string_view text);
// As above, from a regular file of at most kMaxInputScriptBytes; a folder, a FIFO or a
// device is refused without waiting on it, and so is a file that cannot be read. Errors start
// with the path ("moves.txt, line 3: ...").
InputScriptFile read_input_script(const std::string& path);

// One event as a line of a script (without the line end), at `time` seconds.
std::string input_script_line(double time, const engine::InputEvent& e);

}  // namespace game
