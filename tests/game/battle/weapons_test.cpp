#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "game/battle/animation_auto_hide.h"
#include "game/battle/gun1_fire1.h"
#include "play_scene_support.h"

namespace game {
namespace {

using namespace game::battle_testing;
using engine::Object;

bool armed(Object* shot) {
  return shot->get_component<engine::Image>()->enabled() &&
         shot->get_component<engine::Collider>()->enabled();
}

class Weapons : public PlaySceneTest {
 protected:
  // The player's Octagon fire (speed 4: a period of 2 s) above the base, on 0.5 s frames.
  void open_octagon() {
    open_fight(1, player_grid({{3, 2, "o0^"}, {2, 2, "A3^"}}), std::nullopt, 0.5f);
    gun_ = part("Player", "A3^", 2, 2);
    ASSERT_NE(gun_, nullptr);
    for (Object* s : shots_in_flight())
      if (s->name() == "PlayerFire_1") shot_ = s;
    ASSERT_NE(shot_, nullptr);
  }
  int player_shots() {
    int n = 0;
    for (Object* s : shots_in_flight())
      n += s->name() == "PlayerFire_1";
    return n;
  }
  Gun1Fire1& gun1() { return *shot_->get_component<Gun1Fire1>(); }
  float from_gun() { return (shot_->position() - gun_->position()).length(); }

  Object* gun_ = nullptr;
  Object* shot_ = nullptr;
};

TEST_F(Weapons, AProjectileIsRelaunchedOnTheFifthFrameOfItsPeriod) {
  open_octagon();
  EXPECT_FLOAT_EQ(gun1().fire_range, 2.0f);
  EXPECT_FLOAT_EQ(gun1().timer, 0.5f);
  EXPECT_EQ(shot_->parent(), gf().Fires_group.get());
  const float start = from_gun();
  frames(3, 0.5f);  // timer 2.0: not yet
  EXPECT_FLOAT_EQ(gun1().timer, 2.0f);
  EXPECT_GT(from_gun(), 1000);
  frames(1, 0.5f);  // timer 2.5: back at its gun
  EXPECT_FLOAT_EQ(gun1().timer, 0.0f);
  EXPECT_NEAR(from_gun(), start, 1.0f);
  EXPECT_TRUE(armed(shot_));
}

TEST_F(Weapons, WhilePausedProjectilesWaitButBeamsFlash) {
  open_fight(1, player_grid({{3, 2, "o0^"}, {2, 2, "A3^"}, {2, 1, "B0^"}}));
  Object* beam = part("Player", "B0^", 2, 1)->child(1);
  ASSERT_NE(beam->get_component<AnimationAutoHide>(), nullptr);
  GlobalVariables::game_paused = true;
  Object* shot = shots_in_flight().front();
  const float timer = shot->get_component<Gun1Fire1>()->timer;
  bool flashed = false;
  for (int i = 0; i < 60; ++i) {  // a second
    frames(1);
    flashed = flashed || beam->get_component<engine::Image>()->enabled();
  }
  EXPECT_FLOAT_EQ(shot->get_component<Gun1Fire1>()->timer, timer);
  EXPECT_TRUE(flashed);
}

TEST_F(Weapons, EnemyBeamsFirstFlashOneSecondAfterThePlayersAndOncePerPeriod) {
  // Level 120's enemy has Octagon lasers (speed 5: every 1.6 s); the player a Laser (speed 7:
  // every 8 / 7 s). Both first wait 0.3 s, the enemy's 1 s more. A flash is the beam's picture
  // coming on: it plays "LaserShot" on the controller's output, and the beam itself may be
  // spent (hidden) by a hit in the very next frame.
  // Frames of 0.04 s keep every due time well inside a frame: the schedule starts in the
  // first frame, at 0.04 s.
  open_fight(120, player_grid({{3, 2, "o0^"}, {2, 2, "B0^"}}), std::nullopt, 0.04f);
  Object* player_beam = part("Player", "B0^", 2, 2)->child(1);
  Object* enemy_beam = part("Enemy", "B3^", 4, 3)->child(1);
  // Both guns stand in front of their ships, where the other side's beams strike first: they
  // must outlast the three seconds watched.
  GlobalVariables::enemyPartSts(4, 3) = 1000;
  GlobalVariables::playerPartSts(2, 2) = 1000;
  auto shown = [](Object* beam) { return beam->get_component<engine::Image>()->enabled(); };
  std::vector<int> player_at, enemy_at;  // frames (of 0.04 s) in which each came on
  for (int frame = 2; frame <= 75; ++frame) {
    const bool p = shown(player_beam), e = shown(enemy_beam);
    frames(1, 0.04f);
    if (!p && shown(player_beam)) player_at.push_back(frame);
    if (!e && shown(enemy_beam)) enemy_at.push_back(frame);
  }
  // Due at 0.34 s, 1.48 s and 2.63 s for the player, 1.34 s and 2.94 s for the enemy.
  EXPECT_EQ(player_at, (std::vector<int>{9, 38, 66}));
  EXPECT_EQ(enemy_at, (std::vector<int>{34, 74}));
}

TEST_F(Weapons, ADestroyedGunsShotGoesAtItsNextRelaunch) {
  open_octagon();
  scene().destroy(gun_);
  frames(1, 0.5f);
  EXPECT_EQ(part("Player", "A3^", 2, 2), nullptr);
  engine::Ref<Object> shot(shot_);
  frames(2, 0.5f);  // timer 2.0: it flies on
  EXPECT_TRUE(shot);
  EXPECT_EQ(player_shots(), 8);
  frames(1, 0.5f);
  EXPECT_FALSE(shot);
  EXPECT_EQ(player_shots(), 0);
}

TEST_F(Weapons, HiddenShotsComeBackArmedAtTheirNextRelaunch) {
  open_octagon();
  frames(1, 0.5f);
  gf().hide_all_fires();
  for (Object* s : shots_in_flight())
    EXPECT_FALSE(armed(s));
  frames(2, 0.5f);  // timer 2.0: still disarmed
  EXPECT_FALSE(armed(shot_));
  frames(1, 0.5f);  // timer 2.5: relaunched
  for (Object* s : shots_in_flight()) {
    if (s->name() == "PlayerFire_1") {
      EXPECT_TRUE(armed(s));
    }
  }
}

}  // namespace
}  // namespace game
