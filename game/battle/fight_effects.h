#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/particles.h"
#include "engine/ui/screen_shake.h"
#include "game/battle/contact_rules.h"
#include "game/battle/global_functions.h"
#include "game/persistence/settings_file.h"

namespace game {

// How a fight looks, sounds and feels beyond its rules: sparks where shots land, a part's
// flash when hit, a shield's shimmer where it stops a shot, muzzle flashes, the glow behind
// the player's moving ship, bursts of sparks, smoke and tumbling debris when parts go, the
// white flash and the jolt of a base's end, the vibration of a hit on the player's base and
// of a win, and the fight's music. It only draws, plays and vibrates: nothing in it touches
// the fight's state, its objects' places or the game's random numbers, so a fight plays out
// the same with or without it. Its particles come from pools made with the scene.
class FightEffects : public engine::ComponentOf<FightEffects> {
 public:
  static constexpr size_t kFlashes = 48;

  engine::Ref<globalFunctions> GF;
  engine::Ref<engine::Particles> particles;  // over the ships
  engine::Ref<engine::Particles> glow;       // under the player's ship
  engine::Ref<engine::ScreenShake> shake;
  engine::Ref<engine::Image> screen_flash;  // white over the whole fight, clear but for a moment

  // Picture indices of the particle pools.
  static constexpr int kSpark = 0, kMuzzle = 1, kShimmer = 2;
  // The white over the screen when a base goes: how long, and how opaque at first.
  static constexpr float kScreenFlashTime = 0.25f;
  static constexpr uint8_t kScreenFlashAlpha = 150;

  // The effects of the fight the controller runs; null outside a fight.
  static FightEffects* of(const globalFunctions* gf);

  void start() override;
  void update() override;
  bool runs_while_paused() const override { return true; }

  // A shot's contact as resolved: `shot` carries the hit component, `target` what it met.
  void hit(engine::Object& shot, engine::Object& target, const ContactShot& contact,
           const ContactResult& result);
  // `gun` fires `shot` (a projectile put back at its gun, or a beam shown). A gun that fires
  // several shots at once flashes once, at the first.
  void muzzle_flash(engine::Object& shot, const engine::Object* gun);
  // A part (or the asteroid) goes, with its explosion.
  void part_destroyed(engine::Object& part);
  // A ship's base goes: the end of the fight.
  void base_destroyed(engine::Object& ship);

 private:
  struct Flash {
    engine::Ref<engine::Image> image;
    float left = 0;
  };
  void flash_part(engine::Object& part);
  void sparks(engine::Vec2 at, engine::Vec2 away, int count, engine::Color from, engine::Color to,
              float speed, float size);
  void burst(engine::Vec2 at, engine::Color hull, float scale, int sparks, int chips, int puffs);
  void shimmer(engine::Object& shield, engine::Vec2 from, bool laser_shield);
  void jolt(float amplitude, float seconds);
  void vibrate(float strength, int milliseconds);
  void emit_engine_glow(float dt);
  void keep_music();

  std::array<Flash, kFlashes> flashes_;
  Settings settings_;  // read at the start and when the pause (and its settings) ends
  bool was_paused_ = false;
  float screen_flash_left_ = 0;
  float since_vibration_ = 1;
  float glow_due_ = 0;
  int bursts_this_frame_ = 0;
  long burst_frame_ = -1;
  std::array<const engine::Object*, 32> guns_flashed_{};  // this frame's
  size_t guns_flashed_count_ = 0;
  long flash_frame_ = -1;
};

// The effects' objects, made when the fight's scene is built: the particle pools, the glow
// under the player's ship, the screen's flash on the canvas, the shake and the effects
// themselves on the controller.
FightEffects* build_fight_effects(engine::Scene& scene, engine::Object* canvas,
                                  globalFunctions* gf);

}  // namespace game
