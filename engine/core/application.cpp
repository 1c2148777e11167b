#include "engine/core/application.h"

namespace engine {
namespace {
bool g_quit = false;
bool g_dev = false;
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
void Application::reset() {
  g_quit = false;
}

}  // namespace engine
