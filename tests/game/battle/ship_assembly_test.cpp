#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "play_scene_support.h"

namespace game {
namespace {

using namespace game::battle_testing;
using engine::Object;
using engine::Vec2;

using ShipAssembly = PlaySceneTest;

void expect_near(Vec2 a, Vec2 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 0.01) << what;
  EXPECT_NEAR(a.y, b.y, 0.01) << what;
}

std::vector<std::string> shot_pictures(Object* part) {
  std::vector<std::string> out;
  for (Object* c : part->children())
    if (c->name().find("Fire_") != std::string::npos)
      out.push_back(c->get_component<engine::Image>()->picture);
  return out;
}

TEST_F(ShipAssembly, TheDefaultShipIsBuiltAroundItsBase) {
  open_fight(1);
  Object* base = player_ship();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->name(), "Player_o0^_3-2");
  EXPECT_EQ(gf().total_ship_parts, 3);
  Object* minigun = part("Player", "A4^", 2, 2);
  Object* left = part("Player", "A2^", 3, 1);
  Object* right = part("Player", "A2^", 3, 3);
  ASSERT_TRUE(minigun && left && right);
  for (Object* p : {minigun, left, right}) {
    EXPECT_EQ(p->parent(), base);
    EXPECT_EQ(p->tag(), "player");
  }
  // One cell is the root's rectangle: 100 x 100.
  expect_near(minigun->local_position(), {0, 100}, "minigun");
  expect_near(left->local_position(), {-100, 0}, "left");
  expect_near(right->local_position(), {100, 0}, "right");
  EXPECT_EQ(gf().player_original_position, base->position());
  EXPECT_TRUE(base->active_self());
}

TEST_F(ShipAssembly, TheEnemyIsBuiltUnturnedThenTurnedAroundItsBase) {
  // Level 22: a Triple fire one row above the base in the grid.
  open_fight(22);
  Object* base = enemy_ship();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->name(), "Enemy_O0^_6-4");
  EXPECT_FLOAT_EQ(base->rotation(), 180);
  Object* triple = part("Enemy", "A2^", 5, 4);
  ASSERT_NE(triple, nullptr);
  expect_near(triple->local_position(), {0, 100}, "local place");
  EXPECT_EQ(triple->tag(), "enemy");
  // On screen it sits one cell below the base and points down, at the player.
  const float cell = 100 * base->lossy_scale().y;
  expect_near(triple->position(), base->position() + Vec2{0, -cell}, "world place");
  EXPECT_NEAR(triple->up().y, -1, 1e-4);
}

TEST_F(ShipAssembly, PartsAreTurnedByTheirDirectionMark) {
  open_fight(1, player_grid({{3, 2, "o0^"}, {3, 1, "S0>"}, {3, 3, "S0<"}, {2, 2, "S0V"}}));
  EXPECT_FLOAT_EQ(part("Player", "S0>", 3, 1)->local_rotation(), -90);
  EXPECT_FLOAT_EQ(part("Player", "S0<", 3, 3)->local_rotation(), 90);
  EXPECT_FLOAT_EQ(part("Player", "S0V", 2, 2)->local_rotation(), 180);
}

TEST_F(ShipAssembly, AGridWithoutABaseIsBuiltAroundItsFirstCell) {
  open_fight(1, player_grid({{1, 1, "D0^"}, {0, 0, "A0^"}}));
  EXPECT_EQ(player_ship()->name(), "Player");
  expect_near(part("Player", "D0^", 1, 1)->local_position(), {100, -100}, "D0");
  expect_near(part("Player", "A0^", 0, 0)->local_position(), {0, 0}, "A0");
}

// Shots in flight by name and picture.
std::map<std::pair<std::string, std::string>, int> flying(const std::vector<Object*>& shots) {
  std::map<std::pair<std::string, std::string>, int> out;
  for (Object* s : shots)
    ++out[{s->name(), s->get_component<engine::Image>()->picture}];
  return out;
}

TEST_F(ShipAssembly, ShotsAreNamedByOwnerAndStrengthAndThePlayersTurnBlue) {
  open_fight(120, player_grid(
                      {{3, 2, "o0^"}, {2, 2, "B4^"}, {2, 1, "C0^"}, {2, 3, "A0^"}, {3, 1, "B0^"}}));
  // Beams stay on their guns: the blast keeps its picture, the laser turns blue.
  EXPECT_EQ(shot_pictures(part("Player", "B4^", 2, 2)),
            (std::vector<std::string>{"images/LaserBlast", "images/LaserBlast"}));
  EXPECT_EQ(part("Player", "B4^", 2, 2)->child(1)->name(), "PlayerFire_25");
  EXPECT_EQ(shot_pictures(part("Player", "B0^", 3, 1)),
            std::vector<std::string>{"images/Laser_blue"});
  EXPECT_EQ(shot_pictures(part("Enemy", "B3^", 4, 3)),
            std::vector<std::string>(8, "images/Laser_red"));
  // Projectiles left for the Fires_group in the first frame. Anti-lasers have no strength.
  const auto shots = flying(shots_in_flight());
  using Key = std::pair<std::string, std::string>;
  EXPECT_EQ(shots.at(Key("PlayerFire_1", "images/Fireball_blue")), 1);
  EXPECT_EQ(shots.at(Key("PlayerFire_0", "images/AntiLaser")), 1);
  EXPECT_EQ(shots.at(Key("EnemyFire_0", "images/AntiLaser")), 4);     // two C0, two C1
  EXPECT_EQ(shots.at(Key("EnemyFire_1", "images/Fireball_red")), 3);  // the minigun's burst
  EXPECT_EQ(shots.size(), 4u);
}

TEST_F(ShipAssembly, StatusGridsHoldEveryPartsDefenceAndShieldPoints) {
  open_fight(
      1, player_grid({{3, 2, "o0^"}, {2, 1, "E0^"}, {2, 2, "E1^"}, {2, 3, "E2^"}, {4, 2, "A0^"}}));
  const StatusGrid& parts = GlobalVariables::playerPartSts;
  const StatusGrid& shields = GlobalVariables::playerActiveDefenceSts;
  EXPECT_EQ(parts(3, 2), 10);
  EXPECT_EQ(parts(4, 2), 2);
  EXPECT_EQ(parts(2, 1), 2);
  EXPECT_EQ(parts(2, 2), 5);
  EXPECT_EQ(shields(2, 1), 25);
  EXPECT_EQ(shields(2, 2), 50);
  EXPECT_EQ(shields(2, 3), 100);
  EXPECT_EQ(shields(4, 2), 0);
  // The enemy of level 1: its base and two Basic fires.
  EXPECT_EQ(GlobalVariables::enemyPartSts(6, 4), 10);
  EXPECT_EQ(GlobalVariables::enemyPartSts(6, 3), 2);
  // Shields bear their part's name and keep their own tag.
  Object* shield = part("Player", "E1^", 2, 2)->find_child("Player_E1^_2-2");
  ASSERT_NE(shield, nullptr);
  EXPECT_EQ(shield->tag(), "laser_defence");
  EXPECT_EQ(part("Player", "E0^", 2, 1)->find_child("Player_E0^_2-1")->tag(), "defence");
  EXPECT_FLOAT_EQ(GlobalVariables::Get_HealthBar_MaxSize("o", 0), 1.0f);
  EXPECT_FLOAT_EQ(GlobalVariables::Get_HealthBar_MaxSize("E", 1), 1.0f);
}

// A ship is built part by part through AddPart, which also places a part on its own.
TEST_F(ShipAssembly, AddPartPlacesOnePartBesideTheBaseAsTheBuildDoes) {
  open_fight(1);
  Object* base = player_ship();
  // The cell size of the ship being built: the player's, 100 x 100.
  gf().Ship_Width = 100;
  gf().Ship_Height = 100;
  gf().AddPart(base, 4, 3, 3, 2, "E1>", "Player");
  Object* placed = part("Player", "E1>", 4, 3);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->parent(), base);
  EXPECT_EQ(placed->tag(), "player");
  expect_near(placed->local_position(), {100, -100}, "below right of the base");
  EXPECT_FLOAT_EQ(placed->local_rotation(), -90);
  EXPECT_EQ(GlobalVariables::playerPartSts(4, 3), 5);
  EXPECT_EQ(GlobalVariables::playerActiveDefenceSts(4, 3), 50);
  ASSERT_NE(placed->find_child("Player_E1>_4-3"), nullptr);
  EXPECT_EQ(placed->find_child("Player_E1>_4-3")->tag(), "laser_defence");
}

// What meets what in a fight: a ship's shots meet the other ship, its hull and its shields,
// and pass through their own ship and through other shots; of the shots only beams and the
// anti-laser shots that cut them meet, whichever side fired them.
TEST_F(ShipAssembly, ShotsMeetTheOtherShipAndOnlyBeamsMeetTheShotsThatCutThem) {
  // Level 120's enemy has fireballs, beams, anti-laser guns and shields; so has this player.
  open_fight(120, player_grid(
                      {{3, 2, "o0^"}, {2, 2, "A0^"}, {2, 1, "B0^"}, {2, 3, "C0^"}, {3, 1, "E0^"}}));
  // One collider of each kind and side ("Player fire", "Enemy shield", ...).
  std::map<std::string, engine::Collider*> kinds;
  for (Object* root : {player_ship(), enemy_ship(), gf().Fires_group.get()}) {
    for (engine::Collider* c : root->get_components_in_children<engine::Collider>()) {
      const Object* o = c->object();
      const std::string side = o->name().rfind("Player", 0) == 0 ? "Player" : "Enemy";
      const std::string& tag = o->tag();
      const std::string kind = tag == "player" || tag == "enemy"            ? "hull"
                               : tag == "defence" || tag == "laser_defence" ? "shield"
                                                                            : tag;
      kinds.emplace(side + " " + kind, c);
    }
  }
  for (const char* kind : {"hull", "shield", "fire", "laser", "anti_laser"})
    for (const char* side : {"Player ", "Enemy "})
      ASSERT_TRUE(kinds.count(std::string(side) + kind)) << side << kind;
  const struct {
    const char* a;
    const char* b;
    bool meet;
  } table[] = {
      {"Player fire", "Enemy hull", true},         {"Player fire", "Enemy shield", true},
      {"Enemy laser", "Player hull", true},        {"Enemy anti_laser", "Player shield", true},
      {"Player fire", "Player hull", false},       {"Player laser", "Player shield", false},
      {"Enemy anti_laser", "Enemy hull", false},   {"Player fire", "Enemy fire", false},
      {"Player fire", "Enemy laser", false},       {"Player laser", "Enemy laser", false},
      {"Player fire", "Player anti_laser", false}, {"Player anti_laser", "Enemy anti_laser", false},
      {"Player laser", "Enemy anti_laser", true},  {"Enemy laser", "Player anti_laser", true},
      {"Player laser", "Player anti_laser", true}, {"Player hull", "Enemy hull", false},
  };
  for (const auto& row : table)
    EXPECT_EQ(kinds[row.a]->meets(*kinds[row.b]), row.meet) << row.a << " / " << row.b;
}

}  // namespace
}  // namespace game
