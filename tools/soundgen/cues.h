#pragma once

#include <string>
#include <vector>

#include "synth.h"

namespace soundgen {

struct Cue {
  std::string name;  // the cue name the game plays; the file is name + ".wav"
  std::string what;  // when the game plays it, for the folder's README
  Buffer samples;
};

// The eight sound cues of a fight, ready to write.
std::vector<Cue> all_cues();

}  // namespace soundgen
