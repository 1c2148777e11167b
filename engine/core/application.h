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
  // Whether the player can leave the game from inside it: true unless the platform gives a
  // program no way to end itself (a web page cannot close its tab). The host sets it; the
  // game hides its way out where there is none.
  static bool can_quit();
  static void set_can_quit(bool can);
  static void reset();
};

}  // namespace engine
