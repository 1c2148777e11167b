/*
 * Turns elapsed time into a picture path and writes it to the Image on the same object. While
 * `playing` is set, update() adds the frame's time to `time_`, and current_frame() works the index
 * out afresh from that time and the current state, so no frame counter has to be kept in step.
 * play() picks a state by name and rewinds the clock.
 */
#include "engine/ui/frame_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"

namespace engine {

void FrameAnimation::add_state(std::string name, std::vector<std::string> frames, float length,
                               bool loop) {
  states.push_back({std::move(name), std::move(frames), length, loop});
}

bool FrameAnimation::play(const std::string& name) {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) {
      state_ = static_cast<int>(i);
      time_ = 0;
      playing = true;
      show_frame();
      return true;
    }
  }
  return false;
}

float FrameAnimation::current_state_length() const {
  if (state_ < 0 || state_ >= static_cast<int>(states.size())) return 0;
  return states[state_].length;
}

const std::string& FrameAnimation::current_state_name() const {
  static const std::string none;
  if (state_ < 0 || state_ >= static_cast<int>(states.size())) return none;
  return states[state_].name;
}

bool FrameAnimation::finished() const {
  if (state_ >= static_cast<int>(states.size())) return true;
  const State& s = states[state_];
  return !s.loop && time_ >= s.length;
}

int FrameAnimation::current_frame() const {
  if (state_ >= static_cast<int>(states.size())) return -1;
  const State& s = states[state_];
  int n = static_cast<int>(s.frames.size());
  if (n == 0) return -1;
  if (s.length <= 0) return n - 1;
  // A looping state wraps its time; any other holds it at the end.
  float t = s.loop ? std::fmod(time_, s.length) : std::min(time_, s.length);
  // With 8 frames over 0.8 s, 0.45 s gives 4.5, so frame 4; at exactly 0.8 s it gives 8, which the
  // clamp brings back to 7.
  return std::clamp(static_cast<int>(t / s.length * n), 0, n - 1);
}

void FrameAnimation::awake() {
  show_frame();
}

void FrameAnimation::start() {
  show_frame();
}

void FrameAnimation::update() {
  if (!playing) return;
  time_ += Time::delta();
  show_frame();
}

void FrameAnimation::show_frame() {
  int frame = current_frame();
  if (frame < 0) return;
  if (auto* image = object()->get_component<Image>()) {
    image->picture = states[state_].frames[frame];
  }
}

}  // namespace engine
