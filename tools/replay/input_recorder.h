#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/runtime.h"

namespace game {

// Writes the input of a session as a script for `gridfleet --input` while it happens (`gridfleet
// --record FILE`), so that a player can send the replay of a bug; what came before a crash is
// kept. The file's head notes the seed to replay it with.
class InputRecorder {
 public:
  // Opens the file afresh and writes its head; false with `error` set when it cannot.
  bool open(const std::string& path, uint64_t seed, const std::string& options, std::string& error);
  bool is_open() const { return out_.is_open(); }
  // The events one frame applied, at the middle of that frame (it ended at `frame_end` after
  // `frame_time`), so that a replay feeds each one to the same frame.
  void record(double frame_end, double frame_time, const std::vector<engine::InputEvent>& events);
  int events() const { return events_; }

 private:
  // A platform's finger ids are large and arbitrary: a script numbers fingers 0 to 9, each the
  // lowest number free when it goes down.
  int finger(const engine::InputEvent& e);

  std::ofstream out_;
  std::vector<int> fingers_;  // the platform id of the finger with each number, -1 when free
  int events_ = 0;
};

// Records every frame's input of the runtime (after the frame's input is applied).
void record_input(engine::Runtime& runtime, InputRecorder& recorder);

}  // namespace game
