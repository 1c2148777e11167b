#include "game/battle/enemy_movement.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "game/rules/global_variables.h"

namespace game {

EnemyMovement::EnemyMovement() : Radius(sway_radius(engine::Screen::width())) {}

float EnemyMovement::sway_radius(int screen_width) {
  return static_cast<float>(screen_width / 2) - 0.05f * static_cast<float>(screen_width);
}

void EnemyMovement::start() {
  rotation = 180;
  audio_ = object()->get_component<engine::AudioSource>();
}

void EnemyMovement::visit_refs(engine::RefVisitor& v) {
  v(GF);
  v(audio_);
}

void EnemyMovement::update() {
  if (GlobalVariables::game_paused) return;
  engine::Object* ship = object();
  const bool stripped = ship->child_count() <= 1 && GF;
  if (stripped) GF->NextLevel();
  // Stripped in a fight that ended another way: the ship's explosion sounds once, not in
  // every frame for as long as the ship stands bare.
  if (ship_explosion_.begins(stripped && !GlobalVariables::enemy_destroyed))
    GF->PlayAudio("ShipExplosion", audio_.get());
  if (stripped && GlobalVariables::enemy_destroyed) return;
  ship->set_rotation(rotation);
  if (!ShipGotToStartingPosition) {
    engine::Vec2 p = ship->local_position();
    p.x += 2.5f;  // per frame: the slide takes the same frames on every device
    ship->set_local_position(p);
    if (p.x >= 0) {
      ShipGotToStartingPosition = true;
      _centre = ship->position();
    }
    return;
  }
  _angle += RotateSpeed * engine::Time::delta();
  ship->set_position({_centre.x + Radius * std::sin(_angle), _centre.y});
}

}  // namespace game
