#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "game/battle/animation_auto_hide.h"
#include "play_scene_support.h"

namespace game {
namespace {

using namespace game::battle_testing;
using engine::Object;
using engine::Vec2;
using G = GlobalVariables;

// Shots and beams on the real scene, with real physics: what stands in a shot's way is what
// it meets first. The ships are held still (the game paused: beams flash on, projectiles fly
// on but are not relaunched) and lined up by hand; all other guns are quiet.
class HitsInLine : public PlaySceneTest {
 protected:
  void open_still(int level, const ShipGrid& player) {
    open_fight(level, player);
    G::game_paused = true;
  }
  // Every beam but `keep` stops flashing; every projectile of `ship` is disarmed.
  void quiet_all_but(Object* keep, const std::string& ship) {
    for (Object* root : {player_ship(), enemy_ship()})
      for (auto* flash : root->get_components_in_children<AnimationAutoHide>())
        if (flash->object() != keep) flash->cancel_invoke("show");
    for (Object* shot : shots_in_flight()) {
      if (shot->name().rfind(ship + "Fire_", 0) != 0) continue;
      shot->get_component<engine::Image>()->set_enabled(false);
      shot->get_component<engine::Collider>()->set_enabled(false);
    }
  }
  // Moves the enemy ship sideways so that `enemy_thing` stands right over `player_thing`.
  void line_up(Object* enemy_thing, Object* player_thing) {
    ASSERT_NE(enemy_thing, nullptr);
    ASSERT_NE(player_thing, nullptr);
    const float dx = player_thing->position().x - enemy_thing->position().x;
    enemy_ship()->set_position(enemy_ship()->position() + Vec2{dx, 0});
  }
  static Object* beam_of(Object* gun) {
    EXPECT_NE(gun, nullptr);
    for (Object* c : gun->children())
      if (c->get_component<AnimationAutoHide>()) return c;
    return nullptr;
  }
  static Object* shield_of(Object* part) {
    for (Object* c : part->children())
      if (c->tag() == "defence" || c->tag() == "laser_defence") return c;
    return nullptr;
  }
};

// Level 45's enemy has a Laser (strength 3, every 8/7 s, first at 1.3 s) at [4, 4], in its
// base's column.
TEST_F(HitsInLine, AnEnemyBeamIsSpentOnTheLaserShieldThenOnThePartNeverOnTheBaseBehind) {
  open_still(45, player_grid({{3, 2, "o0^"}, {2, 2, "E1^"}}));
  Object* beam = beam_of(part("Enemy", "B0^", 4, 4));
  Object* defence = part("Player", "E1^", 2, 2);
  ASSERT_NE(shield_of(defence), nullptr);
  quiet_all_but(beam, "Enemy");
  line_up(beam, player_ship());
  // The beam reaches over the whole ship: shield, laser defence and base all lie under it.
  seconds(1.4f);
  EXPECT_EQ(G::playerActiveDefenceSts(2, 2), 50 - 3);
  EXPECT_EQ(G::playerPartSts(2, 2), 5);
  EXPECT_EQ(G::playerPartSts(3, 2), 10);
  EXPECT_EQ(plays("sounds/DefenceHit"), 1);
  // Its fading trace ends on the shield it was spent on, not down through the ship.
  Object* trace = beam->find_child("Beam_trace");
  ASSERT_NE(trace, nullptr);
  const float far_end =
      trace->transform_point({0, trace->get_component<engine::Image>()->size.y / 2}).y;
  EXPECT_NEAR(far_end, defence->position().y, 1.0f);

  G::playerActiveDefenceSts(2, 2) = 3;  // the next flash breaks the shield
  seconds(8.0f / 7);
  EXPECT_EQ(shield_of(defence), nullptr);
  EXPECT_EQ(G::playerPartSts(2, 2), 5);
  EXPECT_EQ(G::playerPartSts(3, 2), 10);

  seconds(8.0f / 7);  // the shield gone, the part in front takes the beam
  EXPECT_EQ(G::playerPartSts(2, 2), 5 - 3);
  EXPECT_EQ(G::playerPartSts(3, 2), 10);
}

// Level 50's enemy has an active basic defence at [5, 4] right in front of its base, with
// nothing before it in that column; its shield reaches over the base.
TEST_F(HitsInLine, APlayerBeamPastAnEnemyShieldIsSpentOnTheShield) {
  open_still(50, player_grid({{3, 2, "o0^"}, {2, 2, "B0^"}}));
  Object* beam = beam_of(part("Player", "B0^", 2, 2));
  quiet_all_but(beam, "Enemy");
  line_up(enemy_ship(), beam);
  seconds(0.5f);  // the player's beam first comes on at 0.3 s
  EXPECT_EQ(G::enemyActiveDefenceSts(5, 4), 25 - 3);
  EXPECT_EQ(G::enemyPartSts(5, 4), 2);
  EXPECT_EQ(G::enemyPartSts(6, 4), 10);
  EXPECT_FALSE(G::enemy_destroyed);
}

// Level 80's enemy has an active laser defence at [5, 4]; its shield covers the Triple laser
// at [4, 4] in front of it.
TEST_F(HitsInLine, AFireballPassesThroughALaserShieldAndHitsThePartBehindIt) {
  open_still(80, player_grid({{3, 2, "o0^"}, {2, 2, "A0^"}}));
  Object* gun = part("Player", "A0^", 2, 2);
  quiet_all_but(nullptr, "Enemy");
  line_up(part("Enemy", "B2^", 4, 4), gun);
  seconds(2.5f);  // a Basic fire's shot flies 720 px/s
  EXPECT_EQ(G::enemyActiveDefenceSts(5, 4), 50);
  EXPECT_EQ(G::enemyPartSts(4, 4), 5 - 1);
  EXPECT_EQ(plays("sounds/DefenceHit"), 0);
}

TEST_F(HitsInLine, AShotThatCrossesAShieldAndItsPartInOneStepIsSpentOnTheShield) {
  open_still(50, player_grid({{3, 2, "o0^"}, {2, 2, "A0^"}}));
  quiet_all_but(nullptr, "Enemy");
  Object* defence = part("Enemy", "E0^", 5, 4);
  Object* fireball = nullptr;
  for (Object* shot : shots_in_flight())
    if (shot->name() == "PlayerFire_1") fireball = shot;
  ASSERT_NE(fireball, nullptr);
  // Just outside the shield's rim (150 px before the part) and fast enough to pass the rim
  // and the part's front (44 px before it) within one step, but not the base behind.
  fireball->set_position(defence->position() - Vec2{0, 150 + 15 + 10});
  fireball->get_component<engine::Rigidbody>()->set_velocity({0, 150 * 60});
  frames(1);
  EXPECT_EQ(G::enemyActiveDefenceSts(5, 4), 25 - 1);
  EXPECT_EQ(G::enemyPartSts(5, 4), 2);
  EXPECT_EQ(G::enemyPartSts(6, 4), 10);
  EXPECT_FALSE(fireball->get_component<engine::Collider>()->enabled());
}

}  // namespace
}  // namespace game
