#pragma once

namespace engine {

// Frame time, set by the runtime at the start of every frame.
class Time {
 public:
  // Length of the current frame in seconds.
  static float delta() { return delta_; }
  // Frame time summed since the runtime was made, including the current frame.
  static float time() { return static_cast<float>(time_); }
  static double time_precise() { return time_; }
  // Length of one physics step in seconds.
  // The physics step, 1/60 s: a 60 Hz frame runs exactly one.
  static constexpr float kFixedStep = 1.0f / 60.0f;
  static float fixed_delta() { return kFixedStep; }
  static long frame_count() { return frames_; }

 private:
  friend class Runtime;
  static inline float delta_ = 0;
  static inline double time_ = 0;
  static inline long frames_ = 0;
};

}  // namespace engine
