#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/physics/rigidbody.h"
#include "game/battle/asteroid_rules.h"
#include "game/battle/global_functions.h"
#include "game/battle/prise_auto_destroy.h"
#include "game/rules/global_variables.h"
#include "game/rules/object_names.h"

namespace game {

// The asteroid the start-up's roll asked for: it appears above the enemy ship and falls
// through both ships.
void globalFunctions::add_astroid() {
  // Its call was made at the start; a fight that has ended since gets no asteroid.
  if (!outcome_.fighting()) return;
  engine::Object* tmpl = Astroid1.get();
  engine::Object* enemy = EnemyShip.get();
  if (!tmpl || !enemy) return;
  // A copy from the pool made with the scene, or else a clone.
  const engine::Vec2 at = asteroid_start_position(enemy->position());
  engine::Object* group = Astroids_group.get();
  engine::Object* rock = asteroid_pool && group ? asteroid_pool->take(*group, at) : nullptr;
  const bool lent = rock != nullptr;
  if (!lent) rock = scene().instantiate(*tmpl, at, 0);
  if (auto* body = rock->get_component<engine::Rigidbody>())
    body->add_force_for_one_step(asteroid_push(object()->up() * -1.0f, engine::Screen::height()));
  GlobalVariables::astroidSts = GlobalVariables::getPartDefence("Astroid", 0);
  updatechilds(rock, "Astroid", "Astroid", 0);
  rock->set_tag(std::string(kTagAstroid));
  if (!lent) {
    rock->set_parent(group);
    rock->add_component<prise_auto_destroy>();
  }
  rock->set_local_scale(tmpl->local_scale());
  // The template waits hidden; its copy flies.
  rock->set_active(true);
}

}  // namespace game
