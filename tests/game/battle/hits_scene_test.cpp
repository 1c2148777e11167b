#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "game/battle/animation_auto_hide.h"
#include "game/battle/beam_trace.h"
#include "game/battle/fire_hit.h"
#include "game/battle/prise_auto_destroy.h"
#include "game/battle/prise_hit_player.h"
#include "game/battle/prize_rules.h"
#include "hits_support.h"

namespace game {
namespace {

using namespace game::battle_testing;
using engine::Object;
using G = GlobalVariables;

// A seed whose first prize roll satisfies `wanted`.
uint64_t seed_rolling(bool (*wanted)(int)) {
  for (uint64_t s = 1;; ++s) {
    engine::Random::seed(s);
    if (wanted(roll_prize())) return s;
  }
}

// Level 1's enemy: a Basic fire at [6, 3] and [6, 5] beside the base at [6, 4].
// Level 45's: an active basic defence at [5, 4] right in front of the base at [6, 4].
ShipGrid laser_ship() {
  return player_grid({{3, 2, "o0^"}, {2, 2, "B0^"}});
}

class Hits : public HitsSceneTest {
 protected:
  // The fight with its shots disarmed and held, so that only the contacts a test makes
  // change anything.
  void open_quiet(int level, const ShipGrid& player) {
    open_fight(level, player);
    G::game_paused = true;
    gf().hide_all_fires();
  }
  Object* laser() {
    Object* beam = find("PlayerFire_3");
    arm(beam);
    return beam;
  }
  Object* shield_of(Object* part) {
    for (Object* c : part->children())
      if (c->tag() == "defence" || c->tag() == "laser_defence") return c;
    return nullptr;
  }
};

TEST_F(Hits, AShotDestroysAnEnemyPartWithOneExplosion) {
  open_quiet(1, laser_ship());
  Object* beam = laser();
  const int sounds = plays("sounds/PartExplosion");
  contacts({{beam, part("Enemy", "A0^", 6, 3)}});
  EXPECT_EQ(G::enemyPartSts(6, 3), -1);
  EXPECT_EQ(part("Enemy", "A0^", 6, 3), nullptr);
  EXPECT_EQ(plays("sounds/PartExplosion") - sounds, 1);
  EXPECT_EQ(explosions(), 1);
  EXPECT_FALSE(armed(beam));
  EXPECT_FALSE(image_shown(beam));
}

TEST_F(Hits, APartAtOneHitByThreeHoldsMinusTwoUntilItIsGone) {
  open_quiet(1, laser_ship());
  G::enemyPartSts(6, 3) = 1;
  Object* beam = laser();
  Object* target = part("Enemy", "A0^", 6, 3);
  in_frame([&] {
    contact(beam, target);
    EXPECT_EQ(G::enemyPartSts(6, 3), -2);
    // Still there for the rest of the frame, but no longer hit or drawn.
    EXPECT_EQ(part("Enemy", "A0^", 6, 3), target);
    EXPECT_FALSE(target->active_self());
  });
  EXPECT_EQ(part("Enemy", "A0^", 6, 3), nullptr);
  EXPECT_EQ(G::enemyPartSts(6, 3), -2);
}

TEST_F(Hits, AHitThatLeavesThePartShowsItsHealthBar) {
  open_quiet(1, laser_ship());
  G::enemyPartSts(6, 3) = 5;  // against a full defence of 2 the bar shows beyond full
  Object* target = part("Enemy", "A0^", 6, 3);
  EXPECT_FALSE(bar_shown(target));
  contacts({{laser(), target}});
  EXPECT_TRUE(bar_shown(target));
  EXPECT_FLOAT_EQ(bar_fill(target), 1.0f);  // 2 of 2 left
}

TEST_F(Hits, ASpentShotDoesNothingWithItsOtherContactsOfTheSameStep) {
  open_quiet(45, laser_ship());
  Object* defence = part("Enemy", "E0^", 5, 4);
  Object* shield = shield_of(defence);
  ASSERT_NE(shield, nullptr);
  const int hits = plays("sounds/DefenceHit");
  Object* beam = laser();
  // One beam overlaps the shield and the part behind it in one physics step.
  contacts({{beam, shield}, {beam, defence}});
  EXPECT_EQ(G::enemyActiveDefenceSts(5, 4), 22);
  EXPECT_EQ(G::enemyPartSts(5, 4), 2);
  EXPECT_EQ(plays("sounds/DefenceHit") - hits, 1);
  EXPECT_FALSE(bar_shown(defence));
}

TEST_F(Hits, AnEnemyShieldBroughtToZeroGoesWithoutAPrize) {
  open_quiet(45, laser_ship());
  for (auto& [rarity, percent] : G::prise_rarity_percent)
    percent = 100;  // any roll would drop
  G::enemyActiveDefenceSts(5, 4) = 3;
  Object* defence = part("Enemy", "E0^", 5, 4);
  contacts({{laser(), shield_of(defence)}});
  EXPECT_EQ(shield_of(defence), nullptr);
  EXPECT_TRUE(prizes().empty());
  EXPECT_EQ(explosions(), 1);
  EXPECT_EQ(G::enemyPartSts(5, 4), 2);  // the part inside keeps its own value
  EXPECT_EQ(part("Enemy", "E0^", 5, 4), defence);
}

TEST_F(Hits, TheEnemyBaseAtZeroExplodesBeforeTheWinAndThePlayerBaseLosesSilently) {
  // The index of the first play of `clip` from `from` on, or -1.
  auto first_play = [](const std::string& clip, size_t from) {
    const auto& all = engine::Audio::silent()->plays();
    for (size_t i = from; i < all.size(); ++i)
      if (all[i].clip == clip) return static_cast<int>(i);
    return -1;
  };
  open_quiet(1, laser_ship());
  G::enemyPartSts(6, 4) = 3;
  size_t before = engine::Audio::silent()->plays().size();
  contacts({{laser(), enemy_ship()}});
  EXPECT_EQ(G::enemyPartSts(6, 4), 0);
  EXPECT_TRUE(G::enemy_destroyed);
  // The win strips the enemy's parts, each with its explosion: the ship's comes first.
  const int boom = first_play("sounds/ShipExplosion", before);
  const int parts_go = first_play("sounds/PartExplosion", before);
  ASSERT_GE(boom, 0);
  ASSERT_GE(parts_go, 0);
  EXPECT_LT(boom, parts_go);

  open_quiet(1, laser_ship());
  G::playerPartSts(3, 2) = 1;
  Object* enemy_shot = find("EnemyFire_1");
  arm(enemy_shot);
  before = engine::Audio::silent()->plays().size();
  contacts({{enemy_shot, player_ship()}});
  EXPECT_EQ(G::playerPartSts(3, 2), 0);
  EXPECT_TRUE(G::player_destroyed);
  EXPECT_EQ(first_play("sounds/ShipExplosion", before), -1);
}

TEST_F(Hits, ASpentBeamLeavesATraceThatFadesWithinItsFlash) {
  open_quiet(1, laser_ship());
  Object* beam = find("PlayerFire_3");
  auto* flash = beam->get_component<AnimationAutoHide>();
  flash->cancel_invoke("show");  // flashed by hand below
  Object* trace = beam->find_child("Beam_trace");
  ASSERT_NE(trace, nullptr);
  auto* picture = trace->get_component<engine::Image>();
  EXPECT_EQ(picture->picture, "images/Laser_blue");  // the beam's own, turned blue
  EXPECT_EQ(trace->get_component<engine::Collider>(), nullptr);
  EXPECT_FALSE(image_shown(trace));

  in_frame([&] { flash->show(); });
  EXPECT_TRUE(image_shown(beam));
  EXPECT_TRUE(image_shown(trace));  // in its first frame, over the armed beam
  frames(1);
  EXPECT_TRUE(image_shown(beam));
  EXPECT_FALSE(image_shown(trace));  // then the beam draws alone
  const int parts = G::enemyPartSts(6, 3);
  contacts({{beam, part("Enemy", "A0^", 6, 3)}});
  EXPECT_EQ(G::enemyPartSts(6, 3), parts - 3);
  EXPECT_FALSE(image_shown(beam));  // spent
  EXPECT_TRUE(image_shown(trace));  // and traced
  const int a = picture->color.a;
  frames(3);
  EXPECT_LT(picture->color.a, a);  // fading
  EXPECT_GT(picture->color.a, 0);
  frames(15);  // the flash (a quarter of a second) is over
  EXPECT_FALSE(image_shown(trace));
  EXPECT_FALSE(armed(beam));
}

TEST_F(Hits, AntiLaserCutsABeamUntilItShowsAgain) {
  open_quiet(1, player_grid({{3, 2, "o0^"}, {2, 2, "B0^"}, {2, 1, "C0^"}}));
  Object* beam = laser();
  Object* anti = find("PlayerFire_0");
  arm(anti);
  contacts({{anti, beam}});
  EXPECT_FALSE(armed(beam));
  EXPECT_FALSE(image_shown(beam));
  EXPECT_TRUE(armed(anti));
  contacts({{anti, part("Enemy", "A0^", 6, 3)}});
  EXPECT_FALSE(armed(anti));
  EXPECT_EQ(G::enemyPartSts(6, 3), 2);
}

TEST_F(Hits, ADestroyedEnemyPartDropsItsPrizeOnTheSeededRoll) {
  open_quiet(1, laser_ship());
  const uint64_t drops = seed_rolling([](int r) { return r <= 5; });
  const uint64_t keeps = seed_rolling([](int r) { return r == 6; });
  Object* beam = laser();
  Object* left = part("Enemy", "A0^", 6, 3);
  const engine::Vec2 at = left->position();
  in_frame([&] {
    engine::Random::seed(keeps);
    contact(beam, part("Enemy", "A0^", 6, 5));
    arm(beam);
    engine::Random::seed(drops);
    contact(beam, left);
  });
  std::vector<Object*> dropped = prizes();
  ASSERT_EQ(dropped.size(), 1u);
  Object* prize = dropped[0];
  Object* piece = prize->find_child("Enemy_A0^_6-3");
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->tag(), "prise");
  EXPECT_EQ(piece->get_component<engine::Image>()->picture, "images/A0");
  const RarityColor common = G::prise_rarity_color.at("Common");
  const engine::Color frame = prize->get_component<engine::Image>()->color;
  EXPECT_EQ(frame, (engine::Color{common.r, common.g, common.b, common.a}));
  EXPECT_TRUE(prize->active_self());
  EXPECT_NEAR(prize->position().x, at.x, 30);  // released where the part stood, then falling
  auto* body = prize->get_component<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->gravity_scale, 38.0f);
  frames(30);
  EXPECT_LT(prize->position().y, at.y - 20);
}

}  // namespace
}  // namespace game
