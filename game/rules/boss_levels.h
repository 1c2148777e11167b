#pragma once

namespace game {

// Every tenth level's enemy is a boss: a wider, denser ship than the levels around it, the
// last level's the strongest of all. The level select marks its button and start panel.
constexpr int kBossEvery = 10;

constexpr bool is_boss_level(int level) {
  return level > 0 && level % kBossEvery == 0;
}

}  // namespace game
