#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/battle/global_functions.h"
#include "game/battle/once_per_event.h"

namespace game {

// The enemy's ship: it slides in from the side to its starting place, then sways left and
// right along a line. It also completes the win: while the ship has nothing left but its base
// it asks for the next level every frame, until the falling prizes and the asteroid are gone.
class EnemyMovement : public engine::ComponentOf<EnemyMovement> {
 public:
  EnemyMovement();

  float RotateSpeed = 1;  // radians per second
  float Radius = 0;       // pixels, from the screen's width
  engine::Vec2 _centre;
  float _angle = 0;
  bool ShipGotToStartingPosition = false;
  engine::Ref<globalFunctions> GF;
  float rotation = 180;  // the enemy faces down

  void start() override;
  void update() override;
  void visit_refs(engine::RefVisitor& v) override;

  // Half the screen width in whole pixels less a twentieth of it: 486 on a 1080 wide screen.
  static float sway_radius(int screen_width);

 private:
  engine::Ref<engine::AudioSource> audio_;
  OncePerEvent ship_explosion_;
};

}  // namespace game
