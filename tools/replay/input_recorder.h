#pragma once

#include <cstdint>
#include <cstdio>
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
  InputRecorder() = default;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;
  ~InputRecorder();

  // Opens the file afresh and writes its head; false with `error` set when it cannot (a full
  // disk shows here already: the head is flushed).
  bool open(const std::string& path, uint64_t seed, const std::string& options, std::string& error);
  bool is_open() const { return out_ != nullptr; }
  // The events one frame applied, at the middle of that frame (it ended at `frame_end` after
  // `frame_time`), so that a replay feeds each one to the same frame. A write that fails is
  // logged once and ends the recording; failed() tells.
  void record(double frame_end, double frame_time, const std::vector<engine::InputEvent>& events);
  int events() const { return events_; }
  // Closes the file; false when any write failed, with `error` saying what.
  bool close(std::string& error);
  bool failed() const { return !error_.empty(); }

 private:
  // A platform's finger ids are large and arbitrary: a script numbers fingers 0 to 9, each the
  // lowest number free when it goes down.
  int finger(const engine::InputEvent& e);
  // Writes and flushes; on failure notes why, closes the file and answers false.
  bool write(const std::string& text);

  std::FILE* out_ = nullptr;
  std::string path_;
  std::string error_;
  std::vector<int> fingers_;  // the platform id of the finger with each number, -1 when free
  int events_ = 0;
};

// Records every frame's input of the runtime (after the frame's input is applied).
void record_input(engine::Runtime& runtime, InputRecorder& recorder);

}  // namespace game
