#pragma once

namespace engine {

class Graphics;
class Runtime;

// Hooks the interface into a runtime: pointer events every frame after input and, with
// graphics, drawing at the end of every frame (without presenting; the caller shows it).
void install_interface(Runtime& runtime, Graphics* graphics = nullptr);

}  // namespace engine
