#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

// The music of a scene, asked for when the scene starts. The menus share one loop, which
// goes on from one of them to the next.
class SceneMusic : public engine::ComponentOf<SceneMusic> {
 public:
  static constexpr const char* kMenus = "sounds/Music_menu";

  std::string clip;

  explicit SceneMusic(std::string piece = kMenus) : clip(std::move(piece)) {}
  void start() override;
};

}  // namespace game
