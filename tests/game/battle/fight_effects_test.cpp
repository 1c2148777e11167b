// How a fight looks, sounds and feels, on the real "Play" scene: hits, explosions, the end of
// a base, the shake and the vibration with their settings, the music with the pause, and the
// pause panel's way to the settings.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_backend.h"
#include "engine/core/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/files.h"
#include "engine/platform/haptics.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/particles.h"
#include "engine/ui/screen_shake.h"
#include "engine/ui/text.h"
#include "game/battle/fight_effects.h"
#include "game/battle/fight_pause.h"
#include "game/persistence/settings_file.h"
#include "hits_support.h"

namespace game {
namespace {

using namespace game::battle_testing;
using engine::Object;
using engine::Particle;
using G = GlobalVariables;

// Adds readings of particles, flashes, shake, music and vibration to the hit tests' scene. A test
// opens a quiet fight, makes one contact or calls the fight directly, then reads what was shown,
// heard or felt.
class FightFeel : public HitsSceneTest {
 protected:
  void SetUp() override {
    HitsSceneTest::SetUp();
    // Vibrations are counted through Haptics::silent(), so no other backend may be in place.
    engine::Haptics::set_backend(nullptr);
    // Music is reached through static calls and would carry over from one test to the next, so it
    // is stopped here and again in TearDown.
    engine::Audio::stop_music();
  }
  void TearDown() override {
    engine::Audio::stop_music();
    HitsSceneTest::TearDown();
  }
  // The fight with its shots disarmed and held, so that only the contacts a test makes land.
  void open_quiet(int level, const ShipGrid& player) {
    // The fight has to be open before its shots can be hidden, so this comes first.
    open_fight(level, player);
    G::game_paused = true;
    gf().hide_all_fires();
  }
  // Looks up one of the scene's own shots and arms it again, since open_quiet has disarmed them;
  // without this its contact would not land.
  Object* armed(const std::string& name) {
    Object* shot = find(name);
    arm(shot);
    return shot;
  }
  // Looked up anew on each call, so a test that opens a second fight reads that fight's effects.
  FightEffects& effects() { return *FightEffects::of(&gf()); }
  engine::Particles& particles() { return *effects().particles; }
  // Takes a plain function pointer, so the lambdas passed in cannot capture anything.
  int count(bool (*what)(const Particle&)) {
    return static_cast<int>(std::count_if(particles().begin(), particles().end(), what));
  }
  float flash_of(Object* o) { return o->get_component<engine::Image>()->flash; }
  // A running total that is not reset when a test opens a second fight; the expected numbers below
  // build on that.
  int vibrations() { return engine::Haptics::silent()->count(); }
};

// Entries are row, column and part: the base at [3, 2], a B0^ above it and the shield E0^ beside
// it at [3, 1], where the shimmer test looks for it.
ShipGrid gun_and_shield_ship() {
  return player_grid({{3, 2, "o0^"}, {2, 2, "B0^"}, {3, 1, "E0^"}});
}

TEST_F(FightFeel, AHitFlashesThePartAndSparksWhereTheShotLandsThenItFades) {
  open_quiet(1, gun_and_shield_ship());
  Object* target = part("Enemy", "A0^", 6, 3);
  G::enemyPartSts(6, 3) = 10;  // it survives the hit
  // Particles that were there before the hit would spoil the counts below.
  particles().clear();
  contacts({{armed("PlayerFire_3"), target}});
  EXPECT_GT(flash_of(target), 0.5f);
  // Sparks and the flash at the point of impact use the same picture. They are told apart by size:
  // a spark shrinks over its life, the flash keeps its size.
  EXPECT_GE(count([](const Particle& p) {
              return p.picture == FightEffects::kSpark && p.end_size < p.size;
            }),
            4)
      << "sparks";
  EXPECT_EQ(count([](const Particle& p) {
              return p.picture == FightEffects::kSpark && p.end_size == p.size;
            }),
            1)
      << "the flash where it lands";
  // Long enough for both the part's flash and the sparks to run out.
  seconds(0.3f);
  EXPECT_EQ(flash_of(target), 0);
  // Nothing lingers over the ships (the beams flash on, muzzle flashes and all).
  EXPECT_EQ(count([](const Particle& p) { return p.picture != FightEffects::kMuzzle; }), 0);
}

TEST_F(FightFeel, AShieldShimmersOnItsRimWhereItStopsAShot) {
  open_quiet(1, gun_and_shield_ship());
  Object* shield = nullptr;
  // The shot has to meet the shield's own object, a child of the part tagged defence, not the part
  // that carries it.
  for (Object* child : part("Player", "E0^", 3, 1)->children())
    if (child->compare_tag("defence")) shield = child;
  ASSERT_NE(shield, nullptr);
  Object* shot = armed("EnemyFire_1");
  // Placing the shot 140 straight above the centre makes the expected arc easy to state: same x,
  // 140 higher, angle 0.
  shot->set_position(shield->position() + engine::Vec2{0, 140});
  particles().clear();
  contacts({{shot, shield}});
  const Particle* arc = nullptr;
  for (const Particle& p : particles())
    if (p.picture == FightEffects::kShimmer) arc = &p;
  // Stops the test before a missing shimmer is dereferenced.
  ASSERT_NE(arc, nullptr);
  EXPECT_TRUE(arc->additive);
  // On the rim, on the side the shot came from, bowed away from the centre.
  EXPECT_NEAR(arc->position.x, shield->position().x, 1);
  EXPECT_NEAR(arc->position.y - shield->position().y, 140, 10);
  EXPECT_NEAR(arc->angle, 0, 0.01f);
}

TEST_F(FightFeel, APartGoesInABurstOfSparksSmokeAndTumblingDebris) {
  open_quiet(1, gun_and_shield_ship());
  particles().clear();
  in_frame([&] { gf().destroy_part(part("Enemy", "A0^", 6, 3), gf().audioSource.get()); });
  // Debris has a negative picture index and spins, while smoke, counted next, is known by growing
  // over its life.
  EXPECT_GE(count([](const Particle& p) { return p.picture < 0 && p.spin != 0; }), 3) << "debris";
  EXPECT_GE(count([](const Particle& p) { return p.end_size > p.size; }), 1) << "smoke";
  EXPECT_GE(particles().live(), 20u);
  seconds(1.2f);
  EXPECT_EQ(count([](const Particle& p) { return p.picture != FightEffects::kMuzzle; }), 0);
}

TEST_F(FightFeel, AHitOnThePlayersBaseShakesAndVibratesUnlessTurnedOff) {
  open_quiet(1, gun_and_shield_ship());
  contacts({{armed("EnemyFire_1"), player_ship()}});
  EXPECT_TRUE(effects().shake->shaking());
  EXPECT_EQ(vibrations(), 1);
  // The shake starts with the contact but is read from the camera after a frame has run.
  frames(1);
  EXPECT_NE(scene().camera().shake, engine::Vec2{});
  // A hit on the enemy's base neither shakes nor vibrates.
  seconds(0.5f);
  EXPECT_FALSE(effects().shake->shaking());
  // With 50 in the base's cell a hit of 3 leaves 47. Without it the hit might end the base, which
  // shakes and vibrates in its own right.
  G::enemyPartSts(6, 4) = 50;
  contacts({{armed("PlayerFire_3"), enemy_ship()}});
  EXPECT_FALSE(effects().shake->shaking());
  EXPECT_EQ(vibrations(), 1);

  Settings off = settings();
  off.screen_shake = false;
  off.vibration = false;
  // Saved before the next fight opens, so that fight starts with both effects off.
  save_settings(off);
  open_quiet(1, gun_and_shield_ship());
  contacts({{armed("EnemyFire_1"), player_ship()}});
  EXPECT_FALSE(effects().shake->shaking());
  // Still the one vibration from the first fight, as the total runs on.
  EXPECT_EQ(vibrations(), 1);
  EXPECT_EQ(scene().camera().shake, engine::Vec2{});
}

TEST_F(FightFeel, ABasesEndFlashesTheScreenAndAWinVibratesAndPlaysItsStinger) {
  open_quiet(1, gun_and_shield_ship());
  EXPECT_EQ(engine::Audio::music(), "sounds/Music_fight");
  // Calls the win directly, so the flash, the stinger and the vibration are seen without a last
  // hit adding its own.
  in_frame([&] { gf().NextLevel(); });
  EXPECT_GT(effects().screen_flash->color.a, 0);
  EXPECT_EQ(engine::Audio::music(), "sounds/Stinger_win");
  // A stinger plays through once, unlike the fight's music.
  EXPECT_FALSE(engine::Audio::silent()->music().loop);
  EXPECT_EQ(vibrations(), 1);
  EXPECT_TRUE(effects().shake->shaking());
  seconds(0.5f);
  EXPECT_EQ(effects().screen_flash->color.a, 0) << "a brief flash";
  EXPECT_EQ(engine::Audio::music(), "sounds/Stinger_win") << "the fight's loop stays off";

  open_quiet(1, gun_and_shield_ship());
  in_frame([&] { gf().PlayerLost(); });
  EXPECT_EQ(engine::Audio::music(), "sounds/Stinger_loss");
  EXPECT_EQ(vibrations(), 1) << "a loss is felt in its last hit, not again";
}

TEST_F(FightFeel, TheFightsMusicStandsWithThePauseAndTheSettingsOpenFromThePausePanel) {
  engine::EventSystem::install(*runtime_);
  open_fight(1);
  EXPECT_EQ(engine::Audio::music(), "sounds/Music_fight");
  auto& pause = *gf().object()->get_component<FightPause>();
  pause.pause();
  frames(1);
  EXPECT_TRUE(engine::Audio::music_paused());
  find("BTN_pause_sound")->get_component<engine::Button>()->click();
  EXPECT_TRUE(find("sound_settings_ui")->active_self());
  // Reads the text afresh each time, so the same call serves before and after a click.
  auto caption = [&](const char* name) {
    return find(name)->find_child("Text")->get_component<engine::Text>()->text;
  };
  EXPECT_EQ(caption("BTN_screen_shake"), "Screen shake on");
  find("BTN_screen_shake")->get_component<engine::Button>()->click();
  find("BTN_vibration")->get_component<engine::Button>()->click();
  EXPECT_EQ(caption("BTN_screen_shake"), "Screen shake off");
  EXPECT_EQ(caption("BTN_vibration"), "Vibration off");
  // Read back from the file, which shows that the click saves the choice at once and does not wait
  // for the panel to close.
  EXPECT_FALSE(parse_settings(engine::Files::read(settings_file_path()).bytes).screen_shake);
  // The back key closes the settings first, then resumes the fight and its music.
  engine::Input::press_back();
  // One press of the back key closes one layer: after this frame the settings are gone but the
  // fight must still be paused.
  frames(1);
  EXPECT_FALSE(find("sound_settings_ui")->active_self());
  EXPECT_TRUE(pause.paused());
  engine::Input::press_back();
  frames(2);
  EXPECT_FALSE(pause.paused());
  EXPECT_FALSE(engine::Audio::music_paused());
  // What was chosen on the panel holds for the rest of the fight.
  G::playerPartSts(3, 2) = 50;
  // The cell raised to 50 lets the base outlast this hit, so the chosen settings alone keep it
  // from being felt.
  contacts({{armed("EnemyFire_1"), player_ship()}});
  EXPECT_FALSE(effects().shake->shaking());
  EXPECT_EQ(vibrations(), 0);
}

TEST_F(FightFeel, AMovingShipLeavesAFaintGlowBehindItAndAStandingOneNone) {
  open_quiet(1, G::PlayerShipParts);
  // open_quiet holds the fight; the ship has to fly here, with the shots still hidden.
  G::game_paused = false;
  engine::Particles& glow = *effects().glow;
  auto* body = player_ship()->get_component<engine::Rigidbody>();
  body->set_velocity({0, 200});
  frames(10);
  ASSERT_GT(glow.live(), 0u);
  // World y grows upwards, so for a ship flying up "behind" means below its lowest part. The
  // children are included because parts can hang below the ship's own origin.
  float lowest_part = player_ship()->position().y;
  for (Object* child : player_ship()->children())
    lowest_part = std::min(lowest_part, child->position().y);
  for (const Particle& p : glow) {
    EXPECT_LT(p.position.y, lowest_part) << "behind the ship";
    EXPECT_LE(p.color.a, 150) << "faint";
  }
  body->set_velocity({0, 0});
  // The glow already left behind needs this time to fade once the ship stands still.
  seconds(0.5f);
  EXPECT_EQ(glow.live(), 0u);
}

}  // namespace
}  // namespace game
