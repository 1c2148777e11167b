#pragma once

#include <string>

#include "engine/core/headless_loop.h"
#include "engine/platform/command_line.h"

namespace app {

// Runs the scenes from options.scene (Main without it) on: in a window, or without one with
// --headless. `script` (from --input) is played in either. Returns the exit status.
int run_program(const engine::CommandLineOptions& options, engine::InputScript script = {});

}  // namespace app
