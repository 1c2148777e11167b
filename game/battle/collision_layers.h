#pragma once

#include <cstdint>

namespace engine {
class Collider;
class Object;
}  // namespace engine

namespace game {

// Who meets whom in a fight. The player's hull is solid so that the screen's borders hold it
// in, and it meets no other solid, so nothing else can shove it (the enemy ship is moved
// by hand every frame and would push it about). Shots, shields, prizes and the asteroid are
// triggers: they only report contacts. A ship's shots meet the other ship and the asteroid,
// not their own ship nor other shots, through which they pass; only beams and the anti-laser
// shots that cut them meet one another, of either side.
enum class BattleLayer : uint16_t {
  Border = 0x0002,      // the screen's edges
  PlayerHull = 0x0004,  // the player's root, parts and shields
  EnemyHull = 0x0008,   // the enemy's root, parts and shields
  Shot = 0x0010,        // a shot of a part's template, before a ship owns it
  Asteroid = 0x0020,
  Prize = 0x0040,       // the collectable piece of a falling prize
  PlayerShot = 0x0080,  // fireballs, beams, blasts and anti-laser shots of the player
  EnemyShot = 0x0100,   // the same of the enemy
};
// Added to a ship's shot layer for beams and for the anti-laser shots that cut them.
inline constexpr uint16_t kBeamBit = 0x0200;
inline constexpr uint16_t kAntiLaserBit = 0x0400;

// The layers a collider on `layer` meets.
uint16_t battle_mask(BattleLayer layer);

// Puts the collider on its layer, with that layer's mask.
void set_battle_layer(engine::Collider& collider, BattleLayer layer);
// A piece of a ship's hull on its layer. The player's is solid, held in by the borders; the
// enemy's meets no solid, so it is a trigger (which the physics tests more cheaply on a body
// moved by hand), reporting the same contacts in the same order: the shots that meet it
// order theirs, nearest first, as they did with a solid hull.
void set_hull_layer(engine::Collider& collider, BattleLayer hull);
// The same for every collider of a ship's part and below it: the hull layer for its hull and
// shields, and its ship's shot layer for its shots (beams and anti-laser shots marked as such).
void set_part_layers(engine::Object& part, BattleLayer hull);

}  // namespace game
