#pragma once

#include <vector>

#include "engine/core/input.h"
#include "engine/core/math.h"

namespace engine {

class Runtime;

// Touches and mouse presses at given times of a headless run. Each event reaches the game in
// the first frame whose time (Time::time()) has reached the event's time.
class InputScript {
 public:
  struct Timed {
    float time;
    InputEvent event;
  };

  InputScript& add(float time, InputEvent e);
  InputScript& touch_down(float time, Vec2 screen, int id = 0);
  InputScript& touch_move(float time, Vec2 screen, int id = 0);
  InputScript& touch_up(float time, Vec2 screen, int id = 0);
  InputScript& mouse_down(float time, Vec2 screen);
  InputScript& mouse_move(float time, Vec2 screen);
  InputScript& mouse_up(float time, Vec2 screen);
  // Press at `time`, release `hold` seconds later, at the same point.
  InputScript& click(float time, Vec2 screen, float hold = 0.05f);
  // A finger from `from` to `to` between the two times, moving in `steps` moves.
  InputScript& drag(float start, float end, Vec2 from, Vec2 to, int steps = 10, int id = 0);

  // Queues the events due by `time` into Input (in time order); returns how many.
  int feed_until(float time);
  bool done() const { return next_ >= events_.size(); }
  // The time of the last event; 0 for an empty script.
  float last_time() const;
  const std::vector<Timed>& events() const { return events_; }

 private:
  void sort();
  std::vector<Timed> events_;
  size_t next_ = 0;
  bool sorted_ = true;
};

struct HeadlessRun {
  float frame_time = 1.0f / 60.0f;
  long frames = -1;    // stop after this many frames (when >= 0)
  float seconds = -1;  // or after this much frame time (when >= 0)
  InputScript script;
};

// Runs frames of the runtime's current scene until the frame or time budget is used up or the
// game asks to quit; returns the number of frames run. Neither limit given: one frame.
long run_headless(Runtime& runtime, HeadlessRun run);

}  // namespace engine
