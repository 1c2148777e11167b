#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/rules/part_definitions.h"

namespace game {

class globalFunctions;

// The templates of the "Play" scene: one per part code under All_parts_group, with their
// shots and shields, and the effect, prize and asteroid templates. Parts are drawn pointing
// up on a cell of 100 x 100 units; assembly turns them by their direction mark.
namespace battle_templates {

// Size of a part's cell in its ship root's units (the roots' rectangles).
inline constexpr float kCell = kPartCell;

// A "HealthBar_Red" child with its "HealthBar" fill, both hidden until the first damage.
// The fill is measured from its left end, so it shrinks towards the left as points go.
engine::Object* add_health_bar(engine::Scene& scene, engine::Object* owner, engine::Vec2 at,
                               float width);

// The template of every part of the part table that is no base ("A0" ... "S8") under
// `group`. Shots refer to the controller and to the scene's Fires_group.
void build_part_templates(engine::Scene& scene, engine::Object* group, globalFunctions* gf,
                          engine::Object* fires_group);

// The part explosion (plays once and goes) and the burning base (loops), both hidden.
engine::Object* build_explosion(engine::Scene& scene, engine::Object* parent);
engine::Object* build_base_fire(engine::Scene& scene, engine::Object* parent);
// A falling prize: a frame coloured by rarity holding the part's picture ("prise_part").
engine::Object* build_prize(engine::Scene& scene, engine::Object* parent);
// The asteroid, with its health bar.
engine::Object* build_asteroid(engine::Scene& scene, engine::Object* parent);

}  // namespace battle_templates
}  // namespace game
