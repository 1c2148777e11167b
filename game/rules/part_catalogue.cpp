#include "game/rules/part_catalogue.h"

#include <optional>
#include <vector>

#include "game/rules/global_variables.h"

namespace game {

ShipPartsMap build_part_catalogue(const std::string& common, const std::string& rare,
                                  const std::string& epic) {
  using Texts = std::vector<std::string>;
  using Ints = std::vector<int>;
  using Floats = std::vector<float>;
  ShipPartsMap map;

  ShipParts_class o;
  o.name = {"Player base"};
  o.defence = Ints{10};
  map.set("o", o);

  ShipParts_class enemy_base;
  enemy_base.name = {"Enemy base"};
  enemy_base.defence = Ints{10};
  map.set("O", enemy_base);

  ShipParts_class d;
  d.name = {"Basic defence", "Astroid defence"};
  d.defence = Ints{10, 10};
  d.prise_rarity = Texts{common, common};
  map.set("D", d);

  ShipParts_class s;
  s.name = Texts(9, "shaped defence");
  s.defence = Ints(9, 10);
  s.prise_rarity = Texts(9, common);
  map.set("S", s);

  ShipParts_class e;
  e.name = {"Active basic defence", "Active laser defence", "Splited laser defence"};
  e.description =
      Texts{"Defence all parts inside the active defence",
            "Defence all parts inside the active defence, Effective only against lasers",
            "Defence all parts inside the active defence, Effective only against lasers"};
  e.defence = Ints{2, 5, 5};
  e.active_defence = Ints{25, 50, 100};
  e.prise_rarity = Texts{epic, epic, epic};
  map.set("E", e);

  ShipParts_class asteroid;
  asteroid.name = {"Astroid"};
  asteroid.defence = Ints{10};
  map.set("Astroid", asteroid);

  ShipParts_class a;
  a.name = {"Basic fire", "Double fire", "Triple fire", "Octagon fire", "Minigun"};
  a.defence = Ints{2, 3, 3, 3, 3};
  a.strength = Ints{1, 1, 1, 1, 1};
  a.shots = Ints{1, 2, 3, 8, 3};
  a.speed = Floats{3.0f, 3.5f, 3.5f, 4.0f, 5.0f};
  a.prise_rarity = Texts{common, common, common, common, rare};
  map.set("A", a);

  ShipParts_class b;
  b.name = {"Laser", "Double Laser", "Triple laser", "Octagon laser", "Laser blast"};
  b.description = Texts{"", "", "", "", "Effective only against laser  defence"};
  b.defence = Ints{5, 5, 5, 5, 5};
  b.strength = Ints{3, 3, 2, 2, 25};
  b.shots = Ints{1, 2, 3, 8, 2};
  b.speed = Floats{7.0f, 7.0f, 5.0f, 5.0f, 5.0f};
  b.prise_rarity = Texts{rare, epic, rare, rare, epic};
  map.set("B", b);

  ShipParts_class c;
  c.name = {"Small Anti Laser", "Medium Anti Laser"};
  c.description = Texts{"Eliminate all encounter lasers", "Eliminate all encounter lasers"};
  c.defence = Ints{5, 5};
  c.shots = Ints{1, 1};
  c.speed = Floats{2.0f, 2.0f};
  c.prise_rarity = Texts{rare, rare};
  map.set("C", c);

  ShipParts_class h;
  h.name = {"basic Healer"};
  h.description = Texts{"Heals serounfings parts, +3 every 1 second"};
  h.defence = Ints{1};
  h.prise_rarity = Texts{common};
  map.set("H", h);

  return map;
}

namespace {

template <typename T>
T entry_or(const std::optional<std::vector<T>>& list, int level, T fallback) {
  if (!list || level < 0 || level >= static_cast<int>(list->size())) return fallback;
  return (*list)[static_cast<size_t>(level)];
}

const ShipParts_class* part(std::string_view type) {
  return GlobalVariables::ShipParts_attr.find(type);
}

}  // namespace

std::string GlobalVariables::GetPartName(std::string_view partType, int level) {
  const ShipParts_class* p = part(partType);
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
