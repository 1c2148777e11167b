#pragma once

#include <memory>

namespace engine {
class MainLoop;
class Runtime;
}  // namespace engine

namespace app {

// In a web page: keeps the runtime and its main loop for the page's lifetime and has the
// browser run one frame per animation frame, after main() has returned.
void run_in_browser(std::unique_ptr<engine::Runtime> runtime,
                    std::unique_ptr<engine::MainLoop> loop);

}  // namespace app
