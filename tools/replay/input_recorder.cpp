#include "tools/replay/input_recorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/time.h"
#include "tools/replay/input_script_file.h"

namespace game {

using Kind = engine::InputEvent::Kind;

namespace {
constexpr int kFingers = 10;
}  // namespace

bool InputRecorder::open(const std::string& path, uint64_t seed, const std::string& options,
                         std::string& error) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  fingers_.assign(kFingers, -1);
  out_ << "# Gridfleet input, recorded with --record. Watch it again with\n"
       << "#   gridfleet --input FILE --seed " << seed << (options.empty() ? "" : " ") << options
       << "\n"
       << "# from the same save file. seed " << seed << "\n";
  out_.flush();
  return true;
}

int InputRecorder::finger(const engine::InputEvent& e) {
  auto held = std::find(fingers_.begin(), fingers_.end(), e.touch_id);
  if (held != fingers_.end()) {
    const int n = static_cast<int>(held - fingers_.begin());
    if (e.kind == Kind::TouchUp) *held = -1;
    return n;
  }
  auto free = std::find(fingers_.begin(), fingers_.end(), -1);
  if (free == fingers_.end()) return -1;  // an eleventh finger: not one a script can hold
  if (e.kind != Kind::TouchUp) *free = e.touch_id;
  return static_cast<int>(free - fingers_.begin());
}

void InputRecorder::record(double frame_end, double frame_time,
                           const std::vector<engine::InputEvent>& events) {
  if (!out_.is_open() || events.empty()) return;
  const double at = std::max(0.0, frame_end - frame_time / 2);
  for (engine::InputEvent e : events) {
    if (e.kind == Kind::TouchDown || e.kind == Kind::TouchMove || e.kind == Kind::TouchUp) {
      e.touch_id = finger(e);
      if (e.touch_id < 0) continue;
    }
    out_ << input_script_line(at, e) << "\n";
    ++events_;
  }
  out_.flush();
}

void record_input(engine::Runtime& runtime, InputRecorder& recorder) {
  runtime.set_input_handler("record input", [&recorder](engine::Scene&) {
    recorder.record(engine::Time::time_precise(), engine::Time::delta(),
                    engine::Input::frame_events());
  });
}

}  // namespace game
