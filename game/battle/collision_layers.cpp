#include "game/battle/collision_layers.h"

#include <string>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "game/data/object_names.h"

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
      return bits(L::Border) | bits(L::Shot) | bits(L::EnemyFire) | bits(L::Astroid) |
             bits(L::Prise);
    case L::EnemyHull:
      return bits(L::Shot) | bits(L::PlayerFire) | bits(L::Astroid);
    case L::Shot:
      // Anti-laser shots meet beams; shots of one side meet the other side's hull.
      return bits(L::PlayerHull) | bits(L::EnemyHull) | bits(L::Shot) | bits(L::Astroid);
    case L::Astroid:
      return bits(L::PlayerHull) | bits(L::EnemyHull) | bits(L::Shot) | bits(L::PlayerFire) |
             bits(L::EnemyFire);
    case L::Prise:
      return bits(L::PlayerHull);
    case L::PlayerFire:
      return bits(L::EnemyHull) | bits(L::Astroid);
    case L::EnemyFire:
      return bits(L::PlayerHull) | bits(L::Astroid);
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

void set_fire_layer(engine::Object& shot, bool player) {
  if (!shot.compare_tag(kTagFire)) return;
  if (auto* c = shot.get_component<engine::Collider>())
    set_battle_layer(*c, player ? BattleLayer::PlayerFire : BattleLayer::EnemyFire);
}

}  // namespace game
