#include "game/battle/collision_layers.h"

#include <string>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "game/rules/object_names.h"

namespace game {

namespace {
constexpr uint16_t bits(BattleLayer l) {
  return static_cast<uint16_t>(l);
}
}  // namespace

uint16_t battle_mask(BattleLayer layer) {
  using L = BattleLayer;
  switch (layer) {
    case L::Border:
      return bits(L::PlayerHull);
    case L::PlayerHull:
      return bits(L::Border) | bits(L::Shot) | bits(L::Asteroid) | bits(L::Prize);
    case L::EnemyHull:
      return bits(L::Shot) | bits(L::Asteroid);
    case L::Shot:
      // Anti-laser shots meet beams; shots of one side meet the other side's hull.
      return bits(L::PlayerHull) | bits(L::EnemyHull) | bits(L::Shot) | bits(L::Asteroid);
    case L::Asteroid:
      return bits(L::PlayerHull) | bits(L::EnemyHull) | bits(L::Shot);
    case L::Prize:
      return bits(L::PlayerHull);
  }
  return 0;
}

void set_battle_layer(engine::Collider& collider, BattleLayer layer) {
  collider.category = bits(layer);
  collider.mask = battle_mask(layer);
}

void set_hull_layer(engine::Object& part, BattleLayer hull) {
  for (engine::Collider* c : part.get_components_in_children<engine::Collider>()) {
    const std::string& tag = c->object()->tag();
    const bool shot = tag == kTagFire || tag == kTagLaser || tag == kTagLaserDefenceBlaster ||
                      tag == kTagAntiLaser;
    if (!shot) set_battle_layer(*c, hull);
  }
}

}  // namespace game
