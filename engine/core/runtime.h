#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace engine {

// Runs scenes one frame at a time. One per process (tests make a fresh one per case).
// A frame: work handed over from outside the frame (HandOver), input, start steps, per-frame steps
// in creation order, fixed physics steps with their trigger reports, due timed calls, destruction,
// a requested scene change, drawing.
class Runtime {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  // The live runtime; it must exist.
  static Runtime& get();
  static Runtime* get_if();

  void register_scene(std::string name, SceneBuilder build);
  bool has_scene(const std::string& name) const;
  // The names of the registered scenes, in alphabetical order.
  std::vector<std::string> scene_names() const;
  // Inside a frame this is a request that takes effect at the end of the frame, after the
  // running operation and the rest of the frame; outside a frame the scene is built at once.
  // An unknown name is an error line and changes nothing.
  void load_scene(const std::string& name);
  const std::string& requested_scene() const { return requested_; }
  bool has_current_scene() const { return scene_ != nullptr; }
  Scene& current_scene();

  // Exactly one frame of dt seconds; `draw` false leaves out the drawing (a frame run ahead
  // of the one shown, see speed()).
  void run_frame(float dt, bool draw = true);
  void run_frames(int n, float dt);
  // Frames of dt until s seconds of frame time have passed.
  void run_seconds(float s, float dt);
  bool in_frame() const { return in_frame_; }

  // Fast forward: how many frames of the same length a main loop runs for every frame it
  // shows (1 to kFastest), drawing only the last. The game plays frame for frame as at 1,
  // only sooner in real time. Back to 1 whenever the scene is replaced.
  static constexpr int kFastest = 8;
  void set_speed(int frames_per_shown_frame);
  int speed() const { return speed_; }

  // Platform glue: polled at the start of each frame (an SDL back end reads its events here),
  // handlers that run after input is updated (interface pointer events), and drawing.
  void set_input_poller(std::function<void()> poll) { poll_input_ = std::move(poll); }
  void add_input_handler(std::function<void(Scene&)> handler);
  // The handler kept under `key`, replacing the one there (null removes it), so hooking the
  // same thing in twice does not run it twice.
  void set_input_handler(const std::string& key, std::function<void(Scene&)> handler);
  void set_renderer(std::function<void(Scene&)> render) { render_ = std::move(render); }

  // Told as each of a frame's steps begins and ends (benchmarks and tests that measure one
  // of them); null stops it.
  enum class FrameStep { Starts, Updates, Physics, TimedCalls, Destruction };
  void set_step_observer(std::function<void(FrameStep, bool ended)> observe) {
    observe_step_ = std::move(observe);
  }

 private:
  void change_scene(const std::string& name);

  std::map<std::string, SceneBuilder> builders_;
  std::unique_ptr<Scene> scene_;
  std::string requested_;
  bool change_requested_ = false;
  bool in_frame_ = false;
  bool changing_ = false;  // a scene is being torn down or built
  int speed_ = 1;
  std::function<void()> poll_input_;
  std::vector<std::pair<std::string, std::function<void(Scene&)>>> input_handlers_;
  std::function<void(Scene&)> render_;
  std::function<void(FrameStep, bool)> observe_step_;
};

}  // namespace engine
