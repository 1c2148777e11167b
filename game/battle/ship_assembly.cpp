/*
 * Builds a ship out of three-character cell codes. The order is begin, then place for each part,
 * then finish: place works out offsets from the origin, which hold only while begin has the root
 * there unturned. place finds the template, clones it unless the part is the base, and passes it
 * to prepare_part, which writes the status grids in GlobalVariables and has prepare_children name
 * the shots.
 */
#include "game/battle/ship_assembly.h"

#include <cctype>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "game/battle/collision_layers.h"
#include "game/battle/ship_part.h"
#include "game/rules/global_variables.h"
#include "game/rules/object_names.h"
#include "game/rules/ship_grid.h"

namespace game {

using engine::Object;

Object* PartTemplates::find(std::string_view type, std::string_view level) const {
  const std::string code = std::string(type) + std::string(level);
  if (code == "o0") return player_base;
  if (code == "O0") return enemy_base;
  return parts ? parts->find_child(code) : nullptr;
}

ShipFrame ShipAssembly::begin(Object& ship) {
  ShipFrame frame;
  // Saved now because placing the base renames the root, and finish still has to tell which ship
  // this is.
  frame.ship_name = ship.name();
  if (const engine::RectTransform* r = ship.rect()) {
    frame.sized = true;
    frame.cell = {r->width(), r->height()};
  }
  // Read before the move below, or finish would bring the ship back to the origin.
  frame.home = ship.position();
  ship.set_position({0, 0});
  ship.set_rotation(0);
  return frame;
}

void ShipAssembly::finish(Object& ship, const ShipFrame& frame) {
  // Turned only after the parts are in place, so that they swing round with the root as its
  // children.
  if (frame.ship_name == kShipEnemy) ship.set_rotation(180);
  ship.set_position(frame.home);
  ship.set_active(true);
}

Object* ShipAssembly::place(Object& ship, int y, int x, int base_y, int base_x,
                            const std::string& code, const std::string& ship_name) const {
  // Codes come from the player's grid and checked level files: always three characters.
  if (code.size() != 3) return nullptr;
  const std::string name = part_object_name(ship_name, code, y, x);
  const Object* tmpl = templates_.find(code.substr(0, 1), std::to_string(level_digit_value(code)));
  if (code.find_first_of("oO") != std::string::npos) {
    // The base is the ship root itself: named, neither moved nor turned.
    ship.set_name(name);
    // The base gets here before the null check on the template, so prepare_part has to cope with a
    // null one.
    prepare_part(ship, ship, tmpl, code, y, x, ship_name);
    return &ship;
  }
  if (!tmpl) {
    engine::Log::misuse("No part template for " + code);
    return nullptr;
  }
  // A smaller row number lies higher, so the row difference is taken from the base. With the base
  // at y 4, x 4 and cells of 50 by 50, a part at y 3, x 5 lands at (50, 50).
  const engine::Vec2 at{static_cast<float>(x - base_x) * cell_size_.x,
                        static_cast<float>(base_y - y) * cell_size_.y};
  const auto angle = static_cast<float>(get_angle(std::string_view(code).substr(2, 1)));
  Object* clone = ship.scene().instantiate(*tmpl, at, angle);
  clone->set_parent(&ship, true);
  // Set after the parenting, because local place and scale are measured from the parent.
  clone->set_local_position(at);
  clone->set_local_scale(tmpl->local_scale());
  // Named before prepare_part, which reads the name into the part's ShipPart and copies it to a
  // shield.
  clone->set_name(name);
  prepare_part(ship, *clone, tmpl, code, y, x, ship_name);
  return clone;
}

void ShipAssembly::prepare_part(Object& ship, Object& part, const Object* tmpl,
                                const std::string& code, int y, int x,
                                const std::string& ship_name) const {
  mark_ship_part(part);
  const std::string type = code.substr(0, 1);
  const int level = level_digit_value(code);
  const int parsed_level = parse_level_digit(code);

  // Searched for, not compared: the base may already have been placed, and the root then carries a
  // longer part name.
  const bool player = ship.name().find(kShipPlayer) != std::string::npos;
  StatusGrid& part_sts = player ? GlobalVariables::playerPartSts : GlobalVariables::enemyPartSts;
  StatusGrid& shield_sts =
      player ? GlobalVariables::playerActiveDefenceSts : GlobalVariables::enemyActiveDefenceSts;
  // A cell outside the status grid is skipped, while the part itself is still prepared.
  if (part_sts.contains(y, x)) part_sts(y, x) = GlobalVariables::getPartDefence(type, level);
  if (tmpl && tmpl->compare_tag(kTagActiveDefence) && shield_sts.contains(y, x))
    shield_sts(y, x) = GlobalVariables::getPartActiveDefence(type, level);

  // Done ahead of the return below, so that the base's own shots and health bar are prepared too.
  prepare_children(part, ship_name, type, parsed_level);
  if (&part == &ship) return;  // the root keeps the tag and layer the scene gave it
  std::string tag = ship_name;
  // The cast keeps tolower defined for characters that are negative as a plain char.
  for (char& ch : tag)
    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  part.set_tag(tag);
  set_part_layers(part, player ? BattleLayer::PlayerHull : BattleLayer::EnemyHull);
  if (type != "E") return;
  if (Object* shield = part.find_child("defence")) {
    // The shield shares its part's name, so a contact with either one reads the same grid cell.
    shield->set_name(part.name());
    mark_ship_part(*shield);
    shield->set_local_scale(tmpl ? tmpl->local_scale() : engine::Vec2{1, 1});
    prepare_children(*shield, ship_name, type, parsed_level);
  }
}

void ShipAssembly::prepare_children(Object& part, const std::string& ship_name,
                                    const std::string& type, int level) const {
  const int strength = GlobalVariables::getFireStrength(type, level);
  // Only direct children are looked at, which is why prepare_part calls this once more for a
  // shield.
  for (Object* child : part.children()) {
    if (child->name() == kShotTemplateName) {
      child->set_name(shot_name(ship_name, strength));
      // The shot has its new name by now; what an enemy's shot skips is only the change of sprite.
      if (ship_name != kShipPlayer) continue;
      // The player's fireballs and lasers are blue; anti-laser shots and blasts keep theirs.
      const engine::Image* sprite = nullptr;
      if (child->compare_tag(kTagLaser)) sprite = templates_.player_laser;
      if (child->compare_tag(kTagFire)) sprite = templates_.player_fireball;
      if (auto* image = child->get_component<engine::Image>(); image && sprite)
        image->picture = sprite->picture;
    } else if (child->name() == kHealthBarName) {
      // The bar object is not touched here: the size is set in GlobalVariables by type and level.
      GlobalVariables::Set_HealthBar_MaxSize(type, level, 1.0f);
    }
  }
}

}  // namespace game
