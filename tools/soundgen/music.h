#pragma once

#include <string>
#include <vector>

#include "synth.h"

namespace soundgen {

struct Piece {
  std::string name;  // the clip name the game plays; the file is name + ".ogg"
  std::string what;  // where the game plays it, for the folder's README
  Buffer samples;    // at kSampleRate
  bool loops;        // a loop's end joins its start without a seam
};

// The game's music: the menus' loop, the fight's loop and the two short stingers that end a
// fight, a win and a loss.
std::vector<Piece> all_music();

}  // namespace soundgen
