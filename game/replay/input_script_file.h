#pragma once

#include <string>
#include <string_view>

#include "engine/core/headless_loop.h"

namespace game {

// A script of touches and keys that replays a game (`gridfleet --input FILE`). One event a
// line:
//   T down X Y    a finger goes down
//   T move X Y    the finger moves
//   T up X Y      the finger lifts
//   T key back    the back key (Escape)
// T is in seconds of game time from the start of the run; X Y in pixels of the 1080 x 1920
// portrait screen, origin top left, y down. `#` starts a comment; blank lines are skipped.
struct InputScriptFile {
  bool ok = false;
  engine::InputScript script;
  int events = 0;
  std::string error;  // "line N: what is wrong", of the first bad line
};

// Every line is checked before any event is used, so a bad script runs nothing.
InputScriptFile parse_input_script(std::string_view text);
// As above; a file that cannot be read is an error too. Errors start with the path
// ("moves.txt, line 3: ...").
InputScriptFile read_input_script(const std::string& path);

}  // namespace game
