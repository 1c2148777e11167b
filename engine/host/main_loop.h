#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/headless_loop.h"

struct SDL_Surface;

namespace engine {

class Runtime;

struct MainLoopOptions {
  std::string title;                      // of the window
  bool headless = false;                  // no window, no sound device, scripted frame time
  std::optional<int> frames;              // stop after this many frames
  std::optional<double> seconds;          // stop after this much game time
  std::optional<std::string> screenshot;  // write a PNG of the picture ...
  double screenshot_after = 0;            // ... after this much game time, then stop
  InputScript script;                     // timed touches and keys, windowed or headless
  // In a window too every frame counts 1/60 s, however long it took, so that a recorded or
  // replayed session runs frame for frame as it will again (headless runs always do).
  bool fixed_frame_time = false;
  // Stop this much game time after the script's last event (what it started, a scene change
  // or a save, has happened by then); unset: the script does not end the run.
  std::optional<double> stop_after_script;
};

// Shows a runtime's scenes: a window (or none), drawing, sound and pointer events. One call
// of run_one_frame() is exactly one frame and never waits, so that a browser's frame
// callback can drive it as well as the desktop loop in run().
class MainLoop {
 public:
  // Null, with a logged error, when the window cannot be opened.
  static std::unique_ptr<MainLoop> create(Runtime& runtime, const MainLoopOptions& options);
  // Lets go of the platform (SDL) once the last main loop is gone, at the end of the program.
  static void shut_down();
  ~MainLoop();

  // False once the program should stop (quit asked, frames or time used up, screenshot
  // written or failed).
  bool run_one_frame();
  // Frames until the program should stop, no more than 60 a second; the exit status.
  int run();
  int exit_code() const { return exit_code_; }

 private:
  struct Impl;
  explicit MainLoop(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  int exit_code_ = 0;
};

// Whether a program can end itself on the platform SDL names so (SDL_GetPlatform()): not in
// a web page, which cannot close its tab, nor on iOS, where only the player closes apps.
// create() tells Application::set_can_quit().
bool platform_can_quit(std::string_view platform);

// Writes a surface as PNG; false (with a logged error) on failure.
bool save_png(SDL_Surface* surface, const std::string& file);

}  // namespace engine
