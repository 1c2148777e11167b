/*
 * Turns the rows of the part table into one record per part type, with lists indexed by level, and
 * answers lookups by type and level. The getters read the shared map
 * GlobalVariables::ShipParts_attr and fall back to an empty text or zero when the type, the list
 * or the level is not there. Health bar sizes are the one value written here after the build,
 * through their own setter.
 */
#include "game/rules/part_catalogue.h"

#include <optional>
#include <vector>

#include "game/rules/global_variables.h"
#include "game/rules/part_definitions.h"

namespace game {
namespace {

// The list is created by its first value, so a type without that value keeps an absent list. A
// missing value adds no gap: values on levels 0 and 2 only would put level 2's at index 1. The
// compile-time check that a type has a value on every level or none keeps index and level equal.
template <typename T, typename V>
void append(std::optional<std::vector<T>>& list, const std::optional<V>& value) {
  if (!value) return;
  if (!list) list.emplace();
  list->push_back(T(*value));
}

// The negative test comes before the cast, which would turn -1 into a huge index. T is deduced
// from both list and fallback, so the fallback needs the list's exact type, such as 0.0f for
// speeds.
template <typename T>
T entry_or(const std::optional<std::vector<T>>& list, int level, T fallback) {
  if (!list || level < 0 || level >= static_cast<int>(list->size())) return fallback;
  return (*list)[static_cast<size_t>(level)];
}

const ShipParts_class* part(std::string_view type) {
  return GlobalVariables::ShipParts_attr.find(type);
}

}  // namespace

ShipPartsMap build_part_catalogue(const std::string& common, const std::string& rare,
                                  const std::string& epic) {
  auto rarity_text = [&](Rarity r) -> std::optional<std::string> {
    switch (r) {
      case Rarity::Common:
        return common;
      case Rarity::Rare:
        return rare;
      case Rarity::Epic:
        return epic;
      case Rarity::None:
        break;
    }
    // Rarity::None ends here, and append then adds nothing for the row.
    return std::nullopt;
  };
  // The table lists a type's levels together, in order: each row adds one entry to every
  // list its type has.
  ShipPartsMap map;
  for (const PartDefinition& p : part_definitions()) {
    const std::string key(p.type);
    ShipParts_class* record = map.find(key);
    // A type's first row adds its empty record; its later rows find that record and extend it.
    if (!record) record = &map.set(key, ShipParts_class{});
    record->name.emplace_back(p.name);
    append(record->description, p.description);
    append(record->defence, p.defence);
    append(record->active_defence, p.active_defence);
    append(record->strength, p.strength);
    append(record->shots, p.shots);
    append(record->speed, p.speed);
    append(record->prise_rarity, rarity_text(p.rarity));
  }
  return map;
}

std::string GlobalVariables::GetPartName(std::string_view partType, int level) {
  const ShipParts_class* p = part(partType);
  // The names are a plain list, not an optional one, so the bounds are checked here instead of in
  // entry_or.
  if (!p || level < 0 || level >= p->level_count()) return "";
  return p->name[static_cast<size_t>(level)];
}

std::string GlobalVariables::GetPartDescription(std::string_view partType, int level) {
  const ShipParts_class* p = part(partType);
  return p ? entry_or(p->description, level, std::string()) : std::string();
}

int GlobalVariables::getFireStrength(std::string_view partType, int partLevel) {
  const ShipParts_class* p = part(partType);
  return p ? entry_or(p->strength, partLevel, 0) : 0;
}

int GlobalVariables::getFireShots(std::string_view partType, int partLevel) {
  const ShipParts_class* p = part(partType);
  return p ? entry_or(p->shots, partLevel, 0) : 0;
}

// A fallback of 0 suits shot_period, which answers an infinite period for it instead of dividing
// by zero.
float GlobalVariables::getFireSpeed(std::string_view partType, int partLevel) {
  const ShipParts_class* p = part(partType);
  return p ? entry_or(p->speed, partLevel, 0.0f) : 0.0f;
}

std::string GlobalVariables::getPriseRarity(std::string_view partType, int partLevel) {
  const ShipParts_class* p = part(partType);
  return p ? entry_or(p->prise_rarity, partLevel, std::string()) : std::string();
}

int GlobalVariables::getPartDefence(std::string_view partType, int partLevel) {
  const ShipParts_class* p = part(partType);
  return p ? entry_or(p->defence, partLevel, 0) : 0;
}

int GlobalVariables::getPartActiveDefence(std::string_view partType, int partLevel) {
  const ShipParts_class* p = part(partType);
  return p ? entry_or(p->active_defence, partLevel, 0) : 0;
}

// The size is kept per type and level, so parts of the same kind share it and the last write wins.
// The list is not grown here: a level past its end is ignored.
void GlobalVariables::Set_HealthBar_MaxSize(std::string_view partType, int level, float max) {
  ShipParts_class* p = ShipParts_attr.find(partType);
  if (!p || level < 0 || level >= static_cast<int>(p->HealthBar_MaxSize.size())) return;
  p->HealthBar_MaxSize[static_cast<size_t>(level)] = max;
}

float GlobalVariables::Get_HealthBar_MaxSize(std::string_view partType, int level) {
  const ShipParts_class* p = part(partType);
  if (!p || level < 0 || level >= static_cast<int>(p->HealthBar_MaxSize.size())) return 0.0f;
  return p->HealthBar_MaxSize[static_cast<size_t>(level)];
}

}  // namespace game
