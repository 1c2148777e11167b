#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

// A small texture of one colour, for stretching over a rectangle.
std::shared_ptr<Texture> solid_texture(Renderer& renderer, Color color, std::string name);

}  // namespace engine
