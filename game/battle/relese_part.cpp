#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "game/battle/global_functions.h"
#include "game/battle/prize_rules.h"
#include "game/rules/cell_code.h"
#include "game/rules/global_variables.h"

namespace game {

// A prize dropped by a destroyed part: the part's picture in a frame of its rarity's colour,
// falling towards the player's ship.
void globalFunctions::relese_part(const std::string& name, engine::Vec2 position,
                                  const std::string& code) {
  engine::Object* tmpl = prise.get();
  if (!tmpl) return;
  // A copy from the pool made with the scene; when every copy is falling, a clone.
  engine::Object* group = Prizes_group.get();
  engine::Object* prize = prize_pool && group ? prize_pool->take(*group, position) : nullptr;
  const bool lent = prize != nullptr;
  if (!lent) prize = scene().instantiate(*tmpl, position, 0);
  if (engine::Object* piece = prize->find_child("prise_part")) {
    piece->set_name(name);
    const std::optional<PartCode> part_code = PartCode::of_entry(code);
    engine::Object* part =
        part_code ? getShipPart(std::string(part_code->type()), std::to_string(part_code->level()))
                  : nullptr;
    auto* from = part ? part->get_component<engine::Image>() : nullptr;
    auto* to = piece->get_component<engine::Image>();
    if (from && to) to->picture = from->picture;
  }
  if (auto* frame = prize->get_component<engine::Image>()) {
    auto colour = GlobalVariables::prise_rarity_color.find(rarity_of_code(code));
    if (colour != GlobalVariables::prise_rarity_color.end())
      frame->color = {colour->second.r, colour->second.g, colour->second.b, colour->second.a};
  }
  engine::Rigidbody* body = prize->get_component<engine::Rigidbody>();
  if (!lent) {
    prize->set_parent(group);
    body = prize->add_component<engine::Rigidbody>();
  }
  body->gravity_scale = static_cast<float>(prize_gravity_scale(engine::Screen::height()));
  body->freeze_rotation = true;
  prize->set_local_scale({1, 1});
  prize->set_active(true);
}

}  // namespace game
