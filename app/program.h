#pragma once

#include <string>

#include "engine/platform/command_line.h"

namespace app {

// Runs the scenes from options.scene on: in a window, or without one with --headless.
// Returns the exit status.
int run_program(const engine::CommandLineOptions& options);

}  // namespace app
