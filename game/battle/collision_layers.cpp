/*
 * Turns battle layers into the category and mask bits that decide which colliders meet.
 * battle_mask holds the table, set_battle_layer writes a collider's two values from it, and the
 * hull and part functions build on that for whole ships. The table is symmetric: each pair of
 * layers is listed from both sides, so a change to one case needs the matching change in the
 * other.
 */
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
      return bits(L::Border) | bits(L::Shot) | bits(L::EnemyShot) | bits(L::Asteroid) |
             bits(L::Prize);
    case L::EnemyHull:
      return bits(L::Shot) | bits(L::PlayerShot) | bits(L::Asteroid);
    case L::Shot:
      return bits(L::PlayerHull) | bits(L::EnemyHull) | bits(L::Shot) | bits(L::Asteroid);
    case L::PlayerShot:
      return bits(L::EnemyHull) | bits(L::Asteroid);
    case L::EnemyShot:
      return bits(L::PlayerHull) | bits(L::Asteroid);
    case L::Asteroid:
      return bits(L::PlayerHull) | bits(L::EnemyHull) | bits(L::Shot) | bits(L::PlayerShot) |
             bits(L::EnemyShot);
    case L::Prize:
      return bits(L::PlayerHull);
  }
  // Reached only by a value that is none of the named layers; its mask is empty.
  return 0;
}

void set_battle_layer(engine::Collider& collider, BattleLayer layer) {
  collider.set_category(bits(layer));
  collider.set_mask(battle_mask(layer));
}

void set_hull_layer(engine::Collider& collider, BattleLayer hull) {
  set_battle_layer(collider, hull);
  collider.set_trigger(hull == BattleLayer::EnemyHull);
  // Only stands in the way: the shots and beams that meet it order their contacts.
  collider.reports_nearest_first = false;
}

void set_part_layers(engine::Object& part, BattleLayer hull) {
  // Any hull other than the player's gets the enemy's shot layer.
  const BattleLayer shots =
      hull == BattleLayer::PlayerHull ? BattleLayer::PlayerShot : BattleLayer::EnemyShot;
  for (engine::Collider* c : part.get_components_in_children<engine::Collider>()) {
    // Tags are tested before is_trigger because shots are triggers too, and would otherwise be put
    // on the hull layer as shields.
    const std::string& tag = c->object()->tag();
    if (tag == kTagFire || tag == kTagLaserDefenceBlaster) {
      set_battle_layer(*c, shots);
    } else if (tag == kTagLaser) {
      set_battle_layer(*c, shots);
      // The extra bits go on last, since set_battle_layer overwrites both values. A player's beam
      // ends with category 0x0280 and mask 0x0428: enemy hull, asteroid and anti-laser shots.
      c->set_category(c->category() | kBeamBit);
      c->set_mask(c->mask() | kAntiLaserBit);
    } else if (tag == kTagAntiLaser) {
      set_battle_layer(*c, shots);
      // The beam case mirrored. Each kind carries its own bit and looks for the other's, so beams
      // meet anti-laser shots of either ship but not other beams.
      c->set_category(c->category() | kAntiLaserBit);
      c->set_mask(c->mask() | kBeamBit);
    } else if (c->is_trigger()) {
      set_battle_layer(*c, hull);  // a shield
    } else {
      set_hull_layer(*c, hull);
    }
  }
}

}  // namespace game
