#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

// Plays a sequence of pictures on the image of its object, evenly over a state's length.
// A looping state starts over; one that does not keeps its last picture.
class FrameAnimation : public ComponentOf<FrameAnimation> {
 public:
  struct State {
    std::string name;
    std::vector<std::string> frames;  // picture paths
    float length = 1;                 // seconds
    bool loop = false;
  };

  std::vector<State> states;
  bool playing = true;

  FrameAnimation() = default;
  FrameAnimation(std::vector<std::string> frames, float length, bool loop = false)
      : states{{"default", std::move(frames), length, loop}} {}

  void add_state(std::string name, std::vector<std::string> frames, float length, bool loop);
  // Starts the named state from its first picture; false when there is no such state.
  bool play(const std::string& name);

  // The length in seconds of the state playing now; 0 without states.
  float current_state_length() const;
  const std::string& current_state_name() const;
  float current_state_time() const { return time_; }
  bool finished() const;
  int current_frame() const;

  void awake() override;
  void start() override;
  void update() override;

 private:
  void show_frame();
  int state_ = 0;
  float time_ = 0;
};

}  // namespace engine
