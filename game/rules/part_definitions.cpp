#include "game/rules/part_definitions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/rules/part_table.h"

namespace game {
namespace {

using engine::Vec2;
using part_table::kParts;

// ---- what the table must hold, checked as the game is compiled ----

// A type's rows follow one another, levels 0, 1, ... in order, each a single digit.
constexpr bool levels_in_order() {
  for (size_t i = 0; i < std::size(kParts); ++i) {
    const PartDefinition& p = kParts[i];
    const bool continues = i > 0 && kParts[i - 1].type == p.type;
    if (p.level != (continues ? kParts[i - 1].level + 1 : 0) || p.level > 9) return false;
    for (size_t j = 0; j < i && !continues; ++j)
      if (kParts[j].type == p.type) return false;
  }
  return true;
}

// Every list of the catalogue is as long as the type's names: a type has a value on every
// level or on none.
constexpr bool lists_complete() {
  for (const PartDefinition& p : kParts) {
    for (const PartDefinition& q : kParts) {
      if (q.type != p.type) continue;
      if (q.description.has_value() != p.description.has_value() ||
          q.defence.has_value() != p.defence.has_value() ||
          q.active_defence.has_value() != p.active_defence.has_value() ||
          q.strength.has_value() != p.strength.has_value() ||
          q.shots.has_value() != p.shots.has_value() ||
          q.speed.has_value() != p.speed.has_value() ||
          (q.rarity == Rarity::None) != (p.rarity == Rarity::None))
        return false;
    }
  }
  return true;
}

// A gun has a shot for each one the catalogue counts and a speed to repeat them by; only
// active defences carry shields and shield points.
constexpr bool fight_parts_agree() {
  for (const PartDefinition& p : kParts) {
    if (p.gun.has_value() != p.shots.has_value() || p.gun.has_value() != p.speed.has_value())
      return false;
    // (That each gun has a shot look is a test's: an address is no constant under every
    // build's instrumentation.)
    if (p.gun && static_cast<int>(p.gun->muzzles.size()) != *p.shots) return false;
    if (p.shield.has_value() != p.active_defence.has_value()) return false;
    if (!p.has_fight_template() && (p.gun || p.shield || p.healer || p.hull.shaped())) return false;
  }
  return true;
}

// Slots 0, 1, ... each taken once, by parts that ships are built of.
template <typename Slot>
constexpr bool slots_dense(Slot slot) {
  int count = 0;
  for (const PartDefinition& p : kParts) {
    if (!(p.*slot)) continue;
    if (!p.in_ships()) return false;
    ++count;
  }
  for (int s = 0; s < count; ++s) {
    int holders = 0;
    for (const PartDefinition& p : kParts)
      holders += p.*slot == s ? 1 : 0;
    if (holders != 1) return false;
  }
  return true;
}

static_assert(levels_in_order(), "a type's rows are together, in level order");
static_assert(lists_complete(), "a type has each catalogue value on every level or none");
static_assert(fight_parts_agree(), "guns, shields and healers agree with the catalogue");
static_assert(slots_dense(&PartDefinition::palette), "palette slots are 0, 1, ... once each");
static_assert(slots_dense(&PartDefinition::tile), "tile places are 0, 1, ... once each");

template <typename Slot>
std::vector<const PartDefinition*> in_slot_order(Slot slot) {
  std::vector<const PartDefinition*> parts;
  for (const PartDefinition& p : kParts)
    if (p.*slot) parts.push_back(&p);
  std::sort(parts.begin(), parts.end(), [slot](const PartDefinition* a, const PartDefinition* b) {
    return *(a->*slot) < *(b->*slot);
  });
  return parts;
}

}  // namespace

std::vector<Vec2> outline_points(std::span<const OutlineStep> outline) {
  std::vector<Vec2> points;
  for (const OutlineStep& step : outline) {
    if (step.radius == 0) {
      points.push_back(step.at);
      continue;
    }
    for (int i = 0; i <= step.steps; ++i) {
      const float a = (step.from + (step.to - step.from) * static_cast<float>(i) /
                                       static_cast<float>(step.steps)) *
                      3.14159265f / 180.0f;
      points.push_back(
          {step.at.x + step.radius * std::cos(a), step.at.y + step.radius * std::sin(a)});
    }
  }
  return points;
}

std::string PartDefinition::code() const {
  return std::string(type) + std::to_string(level);
}

float shot_period(float speed) {
  if (speed <= 0) return std::numeric_limits<float>::infinity();
  return 8.0f / speed;
}

float PartDefinition::shot_period() const {
  return game::shot_period(speed.value_or(0.0f));
}

std::span<const PartDefinition> part_definitions() {
  return kParts;
}

const PartDefinition* find_part_definition(std::string_view type, int level) {
  for (const PartDefinition& p : kParts)
    if (p.type == type && p.level == level) return &p;
  return nullptr;
}

std::vector<const PartDefinition*> palette_parts() {
  return in_slot_order(&PartDefinition::palette);
}

std::vector<const PartDefinition*> tile_parts() {
  return in_slot_order(&PartDefinition::tile);
}

}  // namespace game
