/*
 * Checks how a ship grid becomes scene objects, first as interface pictures over a field of slots,
 * then as battle objects cloned from templates. The grid is laid out into cells, each cell's
 * offset is multiplied by the cell size, and the options decide how a part is made and where it
 * hangs. The result lists the slots and parts that were created, in row order. Each test builds
 * its own scene, so nothing carries over.
 */
#include "game/rules/ship_objects.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "game/rules/object_names.h"
#include "game/rules/ship_grid.h"

namespace game {
namespace {

TEST(ShipObjectsTest, PicturesOfAShipWithSlots) {
  engine::Scene scene("test");
  engine::Object* root = scene.create_ui_object("Ship");
  ShipObjectsOptions options;
  options.cell_size = {100, 80};
  options.origin = ShipLayoutOrigin::GridCentre;
  // Scales the part inside its cell, not the spacing: 100 x 80 gives a picture of 50 x 40.
  options.part_fill = 0.5f;
  options.slot_picture = "images/Slot";
  const ShipObjects made = build_ship_objects(*root, default_player_ship(), options);

  ASSERT_EQ(made.slots.size(), 25u);
  ASSERT_EQ(made.parts.size(), 4u);
  // Slots come first, so the parts draw above them.
  EXPECT_EQ(root->child_count(), 29);
  EXPECT_EQ(made.slots[0]->name(), "Slot_0-0");
  // Two cells left and two up from the centre: -2 * 100 = -200 and 2 * 80 = 160.
  EXPECT_EQ(made.slots[0]->rect()->anchored_position, (engine::Vec2{-200, 160}));

  engine::Object* minigun = made.parts[0];
  EXPECT_EQ(minigun->name(), "A4^");
  EXPECT_EQ(minigun->rect()->anchored_position, (engine::Vec2{0, 0}));
  EXPECT_EQ(minigun->rect()->size, (engine::Vec2{50, 40}));
  ASSERT_NE(minigun->get_component<engine::Image>(), nullptr);
  EXPECT_EQ(minigun->get_component<engine::Image>()->picture, "images/A4");
  EXPECT_FALSE(minigun->get_component<engine::Image>()->raycast_target);
  EXPECT_EQ(made.parts[1]->rect()->anchored_position, (engine::Vec2{-100, -80}));
}

TEST(ShipObjectsTest, BattleStyleAssemblyWithTemplatesAroundTheBase) {
  engine::Scene scene("test");
  engine::Object* root = scene.create_object(std::string(kShipEnemy));
  engine::Object* tmpl = scene.create_object("S1");

  EnemyShipGrid grid(10, 10, std::nullopt);
  grid(4, 4) = "O0^";
  grid(3, 4) = "S1>";
  grid(4, 6) = "S1<";
  grid(5, 5) = "Q9^";  // no template: skipped

  ShipObjectsOptions options;
  options.cell_size = {60, 50};
  options.interface = false;
  options.ship_name = kShipEnemy;
  // The root object itself becomes the base: it takes the base's name and appears among the parts,
  // while the other parts become its children. That is why three parts leave only two children.
  options.base_is_parent = true;
  // The callback receives the position already scaled and has to apply it itself. It sets no name
  // or rotation, so the ones checked below come from the builder. Returning null leaves the cell
  // out, as happens to "Q9^".
  options.make_part = [&](engine::Object& parent, const ShipCellLayout& c,
                          engine::Vec2 at) -> engine::Object* {
    if (part_code(c.cell) != "S1") return nullptr;
    engine::Object* clone = scene.instantiate(*tmpl, &parent);
    clone->set_local_position(at);
    return clone;
  };
  std::vector<std::string> seen;
  // Runs for the base as well as for the cloned parts, in row order, so it suits settings that
  // every part needs.
  options.on_part = [&](engine::Object& part, const ShipCellLayout& c) {
    part.set_tag(std::string(kTagEnemy));
    seen.push_back(c.cell);
  };
  const ShipObjects made = build_ship_objects(*root, grid, options);

  ASSERT_EQ(made.parts.size(), 3u);
  EXPECT_EQ(seen, (std::vector<std::string>{"S1>", "O0^", "S1<"}));
  EXPECT_EQ(made.parts[1], root);
  EXPECT_EQ(root->name(), "Enemy_O0^_4-4");
  EXPECT_EQ(made.parts[0]->name(), "Enemy_S1>_3-4");
  EXPECT_EQ(made.parts[0]->parent(), root);
  EXPECT_EQ(made.parts[0]->local_position(), (engine::Vec2{0, 50}));
  EXPECT_EQ(made.parts[0]->local_rotation(), -90);
  // Two columns right of the base: 2 * 60 = 120.
  EXPECT_EQ(made.parts[2]->local_position(), (engine::Vec2{120, 0}));
  EXPECT_EQ(made.parts[2]->local_rotation(), 90);
  EXPECT_EQ(made.parts[2]->tag(), "enemy");
  EXPECT_EQ(root->child_count(), 2);
}

}  // namespace
}  // namespace game
