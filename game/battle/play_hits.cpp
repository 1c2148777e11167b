#include "game/battle/play_hits.h"

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "game/battle/fire_hit.h"
#include "game/battle/global_functions.h"
#include "game/battle/heal.h"
#include "game/battle/just_rotate.h"
#include "game/battle/prise_auto_destroy.h"
#include "game/battle/prise_hit_player.h"
#include "game/rules/object_names.h"
#include "game/rules/part_definitions.h"

namespace game {

using engine::Object;

namespace {

void add_fire_hits(Object& o, globalFunctions& gf) {
  if (o.name() == kShotTemplateName && !o.get_component<FireHit>())
    o.add_component<FireHit>()->GF = &gf;
  for (Object* child : o.children())
    add_fire_hits(*child, gf);
}

// The rock spins on a child of its own, so that its health bar stays level.
void spin_the_rock(engine::Scene& scene, Object& asteroid) {
  auto* image = asteroid.get_component<engine::Image>();
  if (!image || !image->enabled()) return;
  Object* rock = scene.create_object("Astroid_rock", &asteroid);
  rock->set_sibling_index(0);
  auto* picture = rock->add_component<engine::Image>(image->picture, image->color);
  picture->size = image->size;
  picture->raycast_target = false;
  rock->add_component<JustRotate>();
  image->set_enabled(false);
}

}  // namespace

void attach_hit_components(globalFunctions& gf) {
  if (Object* parts = gf.All_parts_group.get()) {
    add_fire_hits(*parts, gf);
    // Every part of the player's ship catches prizes, not the base alone; prizes meet no
    // enemy part, so the enemy's copies never collect.
    for (Object* part : parts->children())
      part->add_component<prise_hit_player>()->GF = &gf;
    for (const PartDefinition& def : part_definitions()) {
      Object* healer = def.healer ? parts->find_child(def.code()) : nullptr;
      if (!healer) continue;
      auto* heal = healer->add_component<Heal>();
      heal->GF = &gf;
      heal->PlayerShip = gf.PlayerShip;
      heal->EnemyShip = gf.EnemyShip;
    }
  }
  if (Object* asteroid = gf.Astroid1.get()) {
    asteroid->add_component<FireHit>()->GF = &gf;
    spin_the_rock(gf.scene(), *asteroid);
  }
  if (Object* prise = gf.prise.get()) prise->add_component<prise_auto_destroy>();
  if (Object* player = gf.PlayerShip.get()) player->add_component<prise_hit_player>()->GF = &gf;
}

}  // namespace game
