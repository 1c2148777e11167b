#pragma once

namespace game {

// A cue that a per-frame rule would start again in every frame for as long as its
// condition holds (the enemy ship stripped of its last part after the fight was already
// lost) plays once per event instead: when the condition begins to hold.
class OncePerEvent {
 public:
  // True in the first frame in which `holds` is true after a frame in which it was not.
  bool begins(bool holds) {
    const bool now = holds && !held_;
    held_ = holds;
    return now;
  }

 private:
  bool held_ = false;
};

}  // namespace game
