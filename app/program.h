#pragma once

#include <optional>
#include <string>

#include "engine/core/headless_loop.h"
#include "engine/platform/command_line.h"

namespace app {

// Runs the scenes from options.scene (Main without it) on: in a window, or without one with
// --headless. `script` (from --input) is played in either. With `record` (--record FILE) the
// session's input is written to that file as a script, headed by the seed and `replay_options`
// (what else the run needs to be replayed). Returns the exit status.
int run_program(const engine::CommandLineOptions& options, engine::InputScript script = {},
                const std::optional<std::string>& record = std::nullopt,
                const std::string& replay_options = "");

}  // namespace app
