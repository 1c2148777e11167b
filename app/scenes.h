#pragma once

namespace engine {
class Runtime;
}

namespace app {

// Every scene the program can start with --scene, by name.
void register_scenes(engine::Runtime& runtime);

}  // namespace app
