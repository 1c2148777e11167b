/*
 * Holds process-wide flags in plain variables, without locking, for the main loop, host and game
 * to share.
 */
#include "engine/core/application.h"

namespace engine {
namespace {
bool g_quit = false;
bool g_dev = false;
bool g_can_quit = true;
}  // namespace

void Application::quit() {
  g_quit = true;
}
bool Application::quit_requested() {
  return g_quit;
}
bool Application::is_dev_run() {
  return g_dev;
}
void Application::set_dev_run(bool dev) {
  g_dev = dev;
}
bool Application::can_quit() {
  return g_can_quit;
}
void Application::set_can_quit(bool can) {
  g_can_quit = can;
}
// Clears the quit request alone; the other two flags keep their values.
void Application::reset() {
  g_quit = false;
}

}  // namespace engine
