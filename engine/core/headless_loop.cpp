/*
 * Builds a script of timed input events and runs a runtime frame by frame with a fixed step,
 * feeding it the events as they fall due. The building methods append and return the script, so
 * calls can be chained. Sorting waits until feed_until needs it, and next_ marks how far the
 * script has been fed.
 */
#include "engine/core/headless_loop.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace engine {

InputScript& InputScript::add(float time, InputEvent e) {
  if (!events_.empty() && time < events_.back().time) sorted_ = false;
  events_.push_back({time, e});
  return *this;
}

InputScript& InputScript::touch_down(float time, Vec2 screen, int id) {
  return add(time, {InputEvent::Kind::TouchDown, screen, id});
}
InputScript& InputScript::touch_move(float time, Vec2 screen, int id) {
  return add(time, {InputEvent::Kind::TouchMove, screen, id});
}
InputScript& InputScript::touch_up(float time, Vec2 screen, int id) {
  return add(time, {InputEvent::Kind::TouchUp, screen, id});
}
InputScript& InputScript::mouse_down(float time, Vec2 screen) {
  return add(time, {InputEvent::Kind::MouseDown, screen});
}
InputScript& InputScript::mouse_move(float time, Vec2 screen) {
  return add(time, {InputEvent::Kind::MouseMove, screen});
}
InputScript& InputScript::mouse_up(float time, Vec2 screen) {
  return add(time, {InputEvent::Kind::MouseUp, screen});
}

float InputScript::last_time() const {
  // Scans every event because the list may not be sorted yet.
  float last = 0;
  for (const Timed& t : events_)
    last = std::max(last, t.time);
  return last;
}

InputScript& InputScript::click(float time, Vec2 screen, float hold) {
  mouse_down(time, screen);
  return mouse_up(time + hold, screen);
}

InputScript& InputScript::drag(float start, float end, Vec2 from, Vec2 to, int steps, int id) {
  // At least one move is made, which also keeps the division below from dividing by zero.
  steps = std::max(1, steps);
  touch_down(start, from, id);
  for (int i = 1; i <= steps; ++i) {
    // From 0 to 1 s in 10 steps, the moves fall at 0.1, 0.2 and so on; the last shares its time
    // with the release.
    float t = static_cast<float>(i) / static_cast<float>(steps);
    touch_move(lerp(start, end, t), lerp(from, to, t), id);
  }
  return touch_up(end, to, id);
}

void InputScript::sort() {
  if (sorted_) return;
  // Events already fed stay in place before next_. The stable sort keeps events of equal time in
  // the order added, so a drag's last move precedes its release.
  std::stable_sort(events_.begin() + static_cast<long>(next_), events_.end(),
                   [](const Timed& a, const Timed& b) { return a.time < b.time; });
  sorted_ = true;
}

int InputScript::feed_until(float time) {
  sort();
  int n = 0;
  // A hair of slack so that an event at 0.5 s reaches the frame at 0.5 s despite rounding.
  while (next_ < events_.size() && events_[next_].time <= time + 1e-5f) {
    Input::push(events_[next_].event);
    ++next_;
    ++n;
  }
  return n;
}

long run_headless(Runtime& runtime, HeadlessRun run) {
  float dt = run.frame_time > 0 ? run.frame_time : 1.0f / 60.0f;
  long frames = 0;
  double elapsed = 0;
  bool by_frames = run.frames >= 0;
  bool by_time = run.seconds >= 0;
  if (!by_frames && !by_time) {
    run.frames = 1;
    by_frames = true;
  }
  while (!Application::quit_requested()) {
    if (by_frames && frames >= run.frames) break;
    // The slack of a thousandth of a frame absorbs rounding in the sum: 1 second at 1/60 ends
    // after 60 frames, not 61.
    if (by_time && elapsed + dt * 1e-3 >= run.seconds) break;
    // Fed up to the time this frame will reach, so that its events are queued before it runs.
    run.script.feed_until(Time::time() + dt);
    runtime.run_frame(dt);
    ++frames;
    elapsed += dt;
  }
  return frames;
}

}  // namespace engine
