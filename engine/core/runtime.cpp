#include "engine/core/runtime.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/application.h"
#include "engine/core/hand_over.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {
Runtime* g_runtime = nullptr;
}  // namespace

Runtime::Runtime() {
  if (g_runtime) Log::error("A second runtime replaces the first");
  g_runtime = this;
  Time::delta_ = 0;
  Time::time_ = 0;
  Time::frames_ = 0;
  Input::reset();
  Application::reset();
  HandOver::clear();
}

Runtime::~Runtime() {
  // The scene goes while the runtime is still reachable from its destroy steps; a scene they
  // ask for is never built.
  changing_ = true;
  if (scene_) scene_->tear_down();
  scene_.reset();
  if (g_runtime == this) g_runtime = nullptr;
}

Runtime& Runtime::get() {
  return *g_runtime;
}
Runtime* Runtime::get_if() {
  return g_runtime;
}

void Runtime::register_scene(std::string name, SceneBuilder build) {
  builders_[std::move(name)] = std::move(build);
}

bool Runtime::has_scene(const std::string& name) const {
  return builders_.count(name) != 0;
}

std::vector<std::string> Runtime::scene_names() const {
  std::vector<std::string> names;
  for (const auto& [name, build] : builders_)
    names.push_back(name);
  return names;
}

void Runtime::load_scene(const std::string& name) {
  if (!has_scene(name)) {
    Log::misuse("No scene named " + name);
    return;
  }
  // Inside a frame, or while a scene is being replaced (a build or destroy step asking), the
  // scene in hand must not go away under the running step.
  if (in_frame_ || changing_) {
    requested_ = name;
    change_requested_ = true;
    return;
  }
  change_scene(name);
}

Scene& Runtime::current_scene() {
  if (!scene_) scene_ = std::make_unique<Scene>("");
  return *scene_;
}

void Runtime::change_scene(const std::string& name) {
  std::string next = name;
  // A scene asked for while the last one was replaced follows at once, so a scene that sends
  // the player on from its build step is never shown. A loop of such scenes stops.
  for (int hop = 0; hop < 8; ++hop) {
    auto it = builders_.find(next);
    if (it == builders_.end()) return;
    changing_ = true;
    if (scene_) scene_->tear_down();
    speed_ = 1;
    scene_ = std::make_unique<Scene>(next);
    try {
      it->second(*scene_);
      scene_->bind_scene_refs();
    } catch (const std::exception& e) {
      Log::error("Building scene " + next + " failed: " + e.what());
    }
    changing_ = false;
    if (!change_requested_) return;
    change_requested_ = false;
    next = std::move(requested_);
    requested_.clear();
  }
  Log::error("Scenes keep asking for one another; staying in " + scene_->name());
}

void Runtime::add_input_handler(std::function<void(Scene&)> handler) {
  input_handlers_.emplace_back(std::string(), std::move(handler));
}

void Runtime::set_input_handler(const std::string& key, std::function<void(Scene&)> handler) {
  for (auto it = input_handlers_.begin(); it != input_handlers_.end(); ++it) {
    if (!it->first.empty() && it->first == key) {
      if (handler) {
        it->second = std::move(handler);
      } else {
        input_handlers_.erase(it);
      }
      return;
    }
  }
  if (handler) input_handlers_.emplace_back(key, std::move(handler));
}

void Runtime::set_speed(int frames_per_shown_frame) {
  speed_ = std::clamp(frames_per_shown_frame, 1, kFastest);
}

void Runtime::run_frame(float dt, bool draw) {
  if (in_frame_) {
    Log::misuse("run_frame called from inside a frame");
    return;
  }
  if (!(dt >= 0)) dt = 0;
  in_frame_ = true;
  // Should anything still throw out of the frame, the next frame must not refuse to run.
  struct FrameEnd {
    bool& in_frame;
    ~FrameEnd() { in_frame = false; }
  } frame_end{in_frame_};
  Time::delta_ = dt;
  Time::time_ += dt;
  ++Time::frames_;
  Scene& scene = current_scene();
  scene.advance_clock(dt);

  // Work handed over from outside the frame comes first, so the frame sees its effects whole.
  HandOver::run_pending();
  if (poll_input_) poll_input_();
  Input::new_frame();
  for (size_t i = 0; i < input_handlers_.size(); ++i)
    input_handlers_[i].second(scene);

  if (observe_step_) {
    auto step = [this](FrameStep which, auto&& run) {
      observe_step_(which, false);
      run();
      observe_step_(which, true);
    };
    step(FrameStep::Starts, [&] { scene.run_starts(); });
    step(FrameStep::Updates, [&] { scene.run_updates(); });
    step(FrameStep::Physics, [&] { scene.run_physics(dt); });
    step(FrameStep::TimedCalls, [&] { scene.run_timed_calls(); });
    step(FrameStep::Destruction, [&] { scene.run_destruction(); });
  } else {
    scene.run_starts();
    scene.run_updates();
    scene.run_physics(dt);
    scene.run_timed_calls();
    scene.run_destruction();
  }

  if (change_requested_) {
    change_requested_ = false;
    std::string name = std::move(requested_);
    requested_.clear();
    change_scene(name);
  }
  if (draw && render_) render_(current_scene());
}

void Runtime::run_frames(int n, float dt) {
  for (int i = 0; i < n; ++i)
    run_frame(dt);
}

void Runtime::run_seconds(float s, float dt) {
  if (!(dt > 0)) return;
  double elapsed = 0;
  // A little slack so that 1 s of 1/60 s frames is 60 frames despite rounding.
  while (elapsed + dt * 1e-3 < s) {
    run_frame(dt);
    elapsed += dt;
  }
}

}  // namespace engine
