/*
 * Turns the input events of a running session into script lines and flushes them to disk batch by
 * batch, so the file is complete up to the last frame that had input. record_input hooks the
 * recorder into the runtime; each frame's events then go through record, which renumbers fingers,
 * formats the lines and hands them to write. An open file handle is what marks a live recording: a
 * failed write closes it and keeps the reason, after which record does nothing and close reports
 * that reason.
 */
#include "tools/replay/input_recorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tools/replay/input_script_file.h"

namespace game {

using Kind = engine::InputEvent::Kind;

namespace {
// A script names a finger with one digit, 0 to 9, so there are ten slots.
constexpr int kFingers = 10;
}  // namespace

InputRecorder::~InputRecorder() {
  if (out_) std::fclose(out_);
}

bool InputRecorder::open(const std::string& path, uint64_t seed, const std::string& options,
                         std::string& error) {
  path_ = path;
  error_.clear();
  out_ = std::fopen(path.c_str(), "wb");
  if (!out_) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  // No finger is down at the start, so every slot is free.
  fingers_.assign(kFingers, -1);
  const std::string seed_text = std::to_string(seed);
  // The head consists of comment lines, which the script parser skips, so the recording can be
  // replayed unedited.
  if (!write("# Gridfleet input, recorded with --record. Watch it again with\n"
             "#   gridfleet --input FILE --seed " +
             seed_text + (options.empty() ? "" : " ") + options +
             "\n"
             "# from the same save file. seed " +
             seed_text + "\n")) {
    error = error_;
    return false;
  }
  return true;
}

bool InputRecorder::write(const std::string& text) {
  if (!out_) return false;
  // Cleared first, so that a stale error from an earlier call is not given as the reason.
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), out_) == text.size();
  if (written && std::fflush(out_) == 0) return true;
  const int why = errno;
  error_ = "cannot write " + path_ + ": " + (why ? std::strerror(why) : "write failed");
  std::fclose(out_);
  out_ = nullptr;
  return false;
}

bool InputRecorder::close(std::string& error) {
  if (out_) {
    errno = 0;
    // An earlier write error is kept, because the first failure explains the rest.
    if (std::fclose(out_) != 0 && error_.empty())
      error_ = "cannot write " + path_ + ": " + (errno ? std::strerror(errno) : "close failed");
    out_ = nullptr;
  }
  error = error_;
  return error_.empty();
}

// With platform ids 712 and 845 down they are 0 and 1; when 712 lifts, slot 0 is free and the next
// finger down becomes 0 again.
int InputRecorder::finger(const engine::InputEvent& e) {
  auto held = std::find(fingers_.begin(), fingers_.end(), e.touch_id);
  if (held != fingers_.end()) {
    const int n = static_cast<int>(held - fingers_.begin());
    if (e.kind == Kind::TouchUp) *held = -1;
    return n;
  }
  auto free = std::find(fingers_.begin(), fingers_.end(), -1);
  if (free == fingers_.end()) return -1;  // an eleventh finger: not one a script can hold
  // A lift of a finger that was never seen going down gets a number for its line but must not
  // occupy the slot, since no later event would free it.
  if (e.kind != Kind::TouchUp) *free = e.touch_id;
  return static_cast<int>(free - fingers_.begin());
}

void InputRecorder::record(double frame_end, double frame_time,
                           const std::vector<engine::InputEvent>& events) {
  if (!out_ || events.empty()) return;
  // A frame of 0.1 s that ended at 2.0 is stamped 1.95. The first frame could come out below zero,
  // which the parser refuses.
  const double at = std::max(0.0, frame_end - frame_time / 2);
  std::string lines;
  // Each event is copied, because its touch id is overwritten with the script's finger number.
  for (engine::InputEvent e : events) {
    if (e.kind == Kind::TouchDown || e.kind == Kind::TouchMove || e.kind == Kind::TouchUp) {
      e.touch_id = finger(e);
      if (e.touch_id < 0) continue;
    }
    lines += input_script_line(at, e) + "\n";
    ++events_;
  }
  if (!lines.empty() && !write(lines))
    engine::Log::error("Recording stopped: " + error_ + "; the record has the session until now");
}

void record_input(engine::Runtime& runtime, InputRecorder& recorder) {
  // The handler holds a reference, so the recorder has to outlive every frame the runtime still
  // plays with this handler.
  runtime.set_input_handler("record input", [&recorder](engine::Scene&) {
    recorder.record(engine::Time::time_precise(), engine::Time::delta(),
                    engine::Input::frame_events());
  });
}

}  // namespace game
