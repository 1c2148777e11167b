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
// triggers: they only report contacts.
enum class BattleLayer : uint16_t {
  Border = 0x0002,      // the screen's edges
  PlayerHull = 0x0004,  // the player's root, parts and shields
  EnemyHull = 0x0008,   // the enemy's root, parts and shields
  Shot = 0x0010,        // fireballs, beams, blasts and anti-laser shots of both sides
  Asteroid = 0x0020,
  Prize = 0x0040,  // the collectable piece of a falling prize
};

// The layers a collider on `layer` meets.
uint16_t battle_mask(BattleLayer layer);

// Puts the collider on its layer, with that layer's mask.
void set_battle_layer(engine::Collider& collider, BattleLayer layer);
// The same for every collider of the object and below it (a placed part with its shots keeps
// its shots on the shot layer).
void set_hull_layer(engine::Object& part, BattleLayer hull);

}  // namespace game
