#pragma once

#include "engine/core/component.h"

namespace game {

// Removes a prize or the asteroid once it has fallen below the play field (y -400): a copy
// lent from a pool goes back to it.
class prise_auto_destroy : public engine::ComponentOf<prise_auto_destroy> {
 public:
  void update() override;
};

}  // namespace game
