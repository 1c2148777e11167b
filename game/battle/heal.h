#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/battle/global_functions.h"
#include "game/rules/grid.h"

namespace game {

// The healer part: about once a second it adds 3 to every damaged part in the 3 x 3 block
// around it on its own ship, never beyond the part's full defence.
class Heal : public engine::ComponentOf<Heal> {
 public:
  engine::Ref<globalFunctions> GF;
  engine::Ref<engine::Object> PlayerShip;
  engine::Ref<engine::Object> EnemyShip;
  engine::Ref<engine::Object> Ship;
  StatusGrid* PartSts = nullptr;  // the game state's grid of the healer's ship
  float timer = 0;
  int healer_i = 0;
  int healer_j = 0;

  void start() override;
  void update() override;
  void visit_refs(engine::RefVisitor& v) override;

 private:
  void healing_pass();

  // The parts it heals, read from their names once for as long as the ship's children stay
  // the same (by their serials, in order).
  struct Neighbour {
    engine::Ref<engine::Object> part;
    int y = 0, x = 0;
    std::string type;
    int level = 0;
  };
  std::vector<uint64_t> children_seen_;
  std::vector<Neighbour> neighbours_;
};

}  // namespace game
