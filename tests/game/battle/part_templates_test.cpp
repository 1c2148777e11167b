// The fight's part templates as the part table defines them, and the one period rule both
// kinds of shot repeat by.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/polygon_collider.h"
#include "engine/ui/image.h"
#include "game/battle/animation_auto_hide.h"
#include "game/battle/gun1_fire1.h"
#include "game/battle/heal.h"
#include "game/rules/cell_code.h"
#include "game/rules/part_definitions.h"
#include "play_scene_support.h"

namespace game {
namespace {

using namespace game::battle_testing;
using engine::Object;

using PartTemplates = PlaySceneTest;

TEST_F(PartTemplates, EveryPartButTheBasesHasATemplateBuiltAsItsRowSays) {
  open_fight(1);
  Object* group = gf().All_parts_group.get();
  ASSERT_NE(group, nullptr);
  size_t templates = 0;
  for (const PartDefinition& def : part_definitions()) {
    Object* t = group->find_child(def.code());
    ASSERT_EQ(t != nullptr, def.has_fight_template()) << def.code();
    if (!t) continue;
    ++templates;
    EXPECT_EQ(t->get_component<engine::Image>()->picture, def.picture());
    if (def.hull.shaped()) {
      auto* hull = t->get_component<engine::PolygonCollider>();
      ASSERT_NE(hull, nullptr) << def.code();
      EXPECT_EQ(hull->points(), outline_points(def.hull.outline)) << def.code();
    } else {
      auto* hull = t->get_component<engine::BoxCollider>();
      ASSERT_NE(hull, nullptr) << def.code();
      EXPECT_EQ(hull->size(), (engine::Vec2{kHullSide, kHullSide})) << def.code();
    }
    Object* shield = t->find_child("defence");
    ASSERT_EQ(shield != nullptr, def.shield.has_value()) << def.code();
    if (shield) {
      EXPECT_EQ(shield->tag(), def.shield->tag);
    }
    EXPECT_EQ(t->get_component<Heal>() != nullptr, def.healer) << def.code();
    // One shot per muzzle, where the muzzle is, of the gun's kind.
    size_t shots = 0;
    for (Object* child : t->children()) {
      if (child->name() != "Fire") continue;
      ASSERT_TRUE(def.gun) << def.code();
      const Muzzle& m = def.gun->muzzles[shots++];
      const bool beam = def.gun->look->kind == ShotKind::Beam;
      EXPECT_EQ(child->tag(), def.gun->look->tag);
      EXPECT_EQ(child->local_rotation(), m.angle) << def.code();
      const Muzzle centre{m.angle, m.distance + (beam ? kBeamLength / 2 : 0), m.side};
      EXPECT_EQ(child->local_position(), centre.position()) << def.code();
      EXPECT_EQ(child->get_component<Gun1Fire1>() != nullptr, !beam) << def.code();
      EXPECT_EQ(child->get_component<AnimationAutoHide>() != nullptr, beam) << def.code();
    }
    EXPECT_EQ(static_cast<int>(shots), def.shots.value_or(0)) << def.code();
  }
  EXPECT_EQ(group->children().size(), templates);
}

// Every gun of the table on the player's ship: a projectile learns its period from its gun's
// name at start, a beam gets it when its template is built; both are the row's 8 / speed.
TEST_F(PartTemplates, ProjectilesAndBeamsRepeatAtTheirRowsPeriod) {
  ShipGrid grid = player_grid({{3, 2, "o0^"}});
  int cell = 0;
  for (const PartDefinition& def : part_definitions()) {
    if (!def.gun) continue;
    if (cell == 17) ++cell;  // the base's cell
    grid(cell / 5, cell % 5) = def.code() + "^";
    ++cell;
  }
  open_fight(1, grid);
  int projectiles = 0, beams = 0;
  auto period_of = [](const Object* part) {
    const std::optional<PartCode> code = parse_part_object_name(part->name()).part_code();
    return code ? code->definition().shot_period() : -1.0f;
  };
  for (Object* shot : shots_in_flight()) {
    auto* gun = shot->get_component<Gun1Fire1>();
    if (!gun || !gun->gun.get() || shot->name().rfind("PlayerFire", 0) != 0) continue;
    ++projectiles;
    EXPECT_FLOAT_EQ(gun->fire_range, period_of(gun->gun.get())) << gun->gun.get()->name();
  }
  for (Object* part : player_ship()->children())
    for (Object* child : part->children())
      if (auto* flash = child->get_component<AnimationAutoHide>()) {
        ++beams;
        EXPECT_FLOAT_EQ(flash->repeat_interval, period_of(part)) << part->name();
      }
  EXPECT_EQ(projectiles, 1 + 2 + 3 + 8 + 3 + 1 + 1);  // the A guns and both anti-lasers
  EXPECT_EQ(beams, 1 + 2 + 3 + 8 + 2);
}

}  // namespace
}  // namespace game
