#pragma once

namespace engine {

class Application {
 public:
  // Asks the main loop to stop after the current frame.
  static void quit();
  static bool quit_requested();
  // A development run on a desktop (--dev): development-only controls are shown.
  static bool is_dev_run();
  static void set_dev_run(bool dev);
  static void reset();
};

}  // namespace engine
