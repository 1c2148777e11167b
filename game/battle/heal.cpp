/*
 * Mends the parts around a healer on its own ship. start picks the ship and its status grid from
 * the object's name, update waits out the timer, and healing_pass raises the grid cells and
 * redraws the health bars. PartSts is also the on switch: while it is null, update does nothing.
 * The neighbours are worked out once and kept until the ship's children change.
 */
#include "game/battle/heal.h"

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/battle/global_functions.h"
#include "game/battle/heal_rules.h"
#include "game/battle/ship_part.h"
#include "game/rules/global_variables.h"
#include "game/rules/object_names.h"

namespace game {

using engine::Object;

namespace {

void hide_image(Object* o) {
  if (!o) return;
  if (auto* image = o->get_component<engine::Image>()) image->set_enabled(false);
}

}  // namespace

void Heal::start() {
  const std::string& name = object()->name();
  if (name.find(kShipEnemy) != std::string::npos) {
    Ship = EnemyShip;
    PartSts = &GlobalVariables::enemyPartSts;
  } else if (name.find(kShipPlayer) != std::string::npos) {
    Ship = PlayerShip;
    PartSts = &GlobalVariables::playerPartSts;
  } else {
    return;  // idle
  }
  PartObjectName part = parse_part_object_name(name);
  if (!part.position_read) {
    PartSts = nullptr;  // no cell of its own to heal around
    return;
  }
  // Row first, then column, the order in which PartSts is indexed below.
  healer_i = part.y;
  healer_j = part.x;
  // Room for the whole ship: its passes read the parts again, when one goes, without growing.
  const size_t room = Ship ? Ship->children().size() + 1 : 0;
  children_seen_.reserve(room);
  neighbours_.reserve(room);
}

void Heal::visit_refs(engine::RefVisitor& v) {
  v(GF);
  v(PlayerShip);
  v(EnemyShip);
  v(Ship);
}

void Heal::update() {
  if (!PartSts) return;
  if (!heal_timer_step(timer, engine::Time::delta())) return;
  healing_pass();
}

void Heal::healing_pass() {
  Object* ship = Ship.get();
  globalFunctions* gf = GF.get();
  if (!ship || !gf) return;
  const std::vector<Object*>& children = ship->children();
  // A child added, removed or moved changes the list of serials, which forces the neighbours to be
  // read again.
  bool same = children.size() == children_seen_.size();
  for (size_t i = 0; same && i < children.size(); ++i)
    same = children[i]->serial() == children_seen_[i];
  if (!same) {
    children_seen_.clear();
    neighbours_.clear();
    for (Object* c : children) {
      children_seen_.push_back(c->serial());
      // Parts were read when the ship was built; anything else is read here.
      const ShipPart* built = ShipPart::of(*c);
      if (!built && !heals_neighbour(healer_i, healer_j, c->name())) continue;
      if (built && !heals_neighbour(healer_i, healer_j, built->name(), built->code())) continue;
      PartObjectName read_here;
      if (!built) read_here = parse_part_object_name(c->name());
      const PartObjectName& part = built ? built->name() : read_here;
      // The healing loop indexes the grid with these cells, so a position outside it must not get
      // in.
      if (!part.in_grid(PartSts->rows(), PartSts->cols())) continue;
      neighbours_.push_back({c, part.y, part.x, part.type(), part.level()});
    }
  }
  // (A redrawn bar changes none of the ship's children.)
  for (const Neighbour& n : neighbours_) {
    Object* c = n.part.get();
    // A part destroyed earlier in this frame can still be among the children.
    if (!c || c->destroy_requested()) continue;
    const std::string& type = n.type;
    const int level = n.level;
    const int max = GlobalVariables::getPartDefence(type, level);
    // A reference, so the writes below go straight into the game state's grid.
    int& cell = (*PartSts)(n.y, n.x);
    if (cell >= max) continue;
    HealStep step = heal_step(cell, max);
    cell = step.value;
    // The bar gets the value before the cap: a part at 9 of 10 is drawn with 12, then stored as 10
    // and its bar hidden.
    gf->Update_healthBar(c, type, level, step.value);
    if (step.full) {
      cell = max;
      Object* bar = c->find_child(kHealthBarName);
      hide_image(bar ? bar->find_child(kHealthBarFillName) : nullptr);
      hide_image(bar);
    }
  }
}

}  // namespace game
