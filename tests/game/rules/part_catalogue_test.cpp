/*
 * Checks the catalogue of ship parts held in GlobalVariables: the order and level count of its
 * types, the values its accessors return, and what they answer for unknown input. Accessors take a
 * type text and a level; the level picks an entry in that type's lists, and a missing type, list
 * or entry gives an empty text or zero. The catalogue is shared by the whole process. Only the
 * health bar sizes are written here, and the test that writes them restores the initial state
 * before it ends.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/rules/global_variables.h"

namespace game {
namespace {

using GV = GlobalVariables;

// The order is part of the contract: a container sorted by key would put "A" first and "o" last.
TEST(PartCatalogueTest, TypesAreWalkedInTheirOwnOrder) {
  std::vector<std::string> keys;
  for (const auto& [key, part] : GV::ShipParts_attr)
    keys.push_back(key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"o", "O", "D", "S", "E", "Astroid", "A", "B", "C", "H"}));
}

TEST(PartCatalogueTest, LevelCountsFollowTheNames) {
  const std::pair<const char*, int> counts[] = {{"o", 1}, {"O", 1},       {"D", 2}, {"S", 9},
                                                {"E", 3}, {"Astroid", 1}, {"A", 5}, {"B", 5},
                                                {"C", 2}, {"H", 1}};
  for (const auto& [key, levels] : counts) {
    const ShipParts_class* part = GV::ShipParts_attr.find(key);
    // Stops the test on a missing type, since the next lines dereference the pointer.
    ASSERT_NE(part, nullptr) << key;
    EXPECT_EQ(part->level_count(), levels) << key;
    // Each type has ten sizes however many levels it has, and all are zero at the start. This
    // check fails if a test run earlier in the same process leaves a size behind.
    EXPECT_EQ(part->HealthBar_MaxSize, std::vector<float>(10, 0.0f)) << key;
  }
}

// One expected catalogue entry. A field whose list the type lacks holds the accessor's default: an
// empty text or zero.
struct PartRow {
  const char* type;
  int level;
  const char* name;
  const char* description;
  int defence;
  int active_defence;
  int strength;
  int shots;
  float speed;
  const char* rarity;
};

// Every row of the catalogue, defaults included where a type lacks a list.
const PartRow kRows[] = {
    {"o", 0, "Player base", "", 10, 0, 0, 0, 0.0f, ""},
    {"O", 0, "Enemy base", "", 10, 0, 0, 0, 0.0f, ""},
    {"D", 0, "Basic defence", "", 10, 0, 0, 0, 0.0f, "Common"},
    {"D", 1, "Astroid defence", "", 10, 0, 0, 0, 0.0f, "Common"},
    {"S", 0, "shaped defence", "", 10, 0, 0, 0, 0.0f, "Common"},
    {"S", 4, "shaped defence", "", 10, 0, 0, 0, 0.0f, "Common"},
    {"S", 8, "shaped defence", "", 10, 0, 0, 0, 0.0f, "Common"},
    {"E", 0, "Active basic defence", "Defence all parts inside the active defence", 2, 25, 0, 0,
     0.0f, "Epic"},
    {"E", 1, "Active laser defence",
     "Defence all parts inside the active defence, Effective only against lasers", 5, 50, 0, 0,
     0.0f, "Epic"},
    {"E", 2, "Splited laser defence",
     "Defence all parts inside the active defence, Effective only against lasers", 5, 100, 0, 0,
     0.0f, "Epic"},
    {"Astroid", 0, "Astroid", "", 10, 0, 0, 0, 0.0f, ""},
    {"A", 0, "Basic fire", "", 2, 0, 1, 1, 3.0f, "Common"},
    {"A", 1, "Double fire", "", 3, 0, 1, 2, 3.5f, "Common"},
    {"A", 2, "Triple fire", "", 3, 0, 1, 3, 3.5f, "Common"},
    {"A", 3, "Octagon fire", "", 3, 0, 1, 8, 4.0f, "Common"},
    {"A", 4, "Minigun", "", 3, 0, 1, 3, 5.0f, "Rare"},
    {"B", 0, "Laser", "", 5, 0, 3, 1, 7.0f, "Rare"},
    {"B", 1, "Double Laser", "", 5, 0, 3, 2, 7.0f, "Epic"},
    {"B", 2, "Triple laser", "", 5, 0, 2, 3, 5.0f, "Rare"},
    {"B", 3, "Octagon laser", "", 5, 0, 2, 8, 5.0f, "Rare"},
    {"B", 4, "Laser blast", "Effective only against laser  defence", 5, 0, 25, 2, 5.0f, "Epic"},
    {"C", 0, "Small Anti Laser", "Eliminate all encounter lasers", 5, 0, 0, 1, 2.0f, "Rare"},
    {"C", 1, "Medium Anti Laser", "Eliminate all encounter lasers", 5, 0, 0, 1, 2.0f, "Rare"},
    {"H", 0, "basic Healer", "Heals serounfings parts, +3 every 1 second", 1, 0, 0, 0, 0.0f,
     "Common"},
};

// Nothing ties the length of the table to the catalogue, so a new part is checked here only after
// it gets a row. Of the nine "S" levels the table holds 0, 4 and 8.
TEST(PartCatalogueTest, AccessorsAnswerEveryRow) {
  for (const PartRow& r : kRows) {
    // Adds the type and level, such as "A4", to a failure of any check below, which would
    // otherwise not say which row it came from.
    SCOPED_TRACE(std::string(r.type) + std::to_string(r.level));
    EXPECT_EQ(GV::GetPartName(r.type, r.level), r.name);
    EXPECT_EQ(GV::GetPartDescription(r.type, r.level), r.description);
    EXPECT_EQ(GV::getPartDefence(r.type, r.level), r.defence);
    EXPECT_EQ(GV::getPartActiveDefence(r.type, r.level), r.active_defence);
    EXPECT_EQ(GV::getFireStrength(r.type, r.level), r.strength);
    EXPECT_EQ(GV::getFireShots(r.type, r.level), r.shots);
    // Exact comparison works because speeds such as 3.5 have an exact float value. A speed like
    // 0.1 would need the same float literal on both sides.
    EXPECT_EQ(GV::getFireSpeed(r.type, r.level), r.speed);
    EXPECT_EQ(GV::getPriseRarity(r.type, r.level), r.rarity);
  }
}

TEST(PartCatalogueTest, MissingListsAndEmptyEntriesDiffer) {
  // "A" has no description list; "B" has one whose first entries are empty.
  EXPECT_FALSE(GV::ShipParts_attr.find("A")->description.has_value());
  // The next line reads through the optional, so an absent list has to end the test here.
  ASSERT_TRUE(GV::ShipParts_attr.find("B")->description.has_value());
  EXPECT_EQ(GV::ShipParts_attr.find("B")->description->size(), 5u);
  EXPECT_EQ(GV::GetPartDescription("A", 3), "");
  EXPECT_EQ(GV::GetPartDescription("B", 3), "");
  // The anti-laser fires but has no strength list.
  EXPECT_FALSE(GV::ShipParts_attr.find("C")->strength.has_value());
  // Lists are optional one by one: having shots says nothing about having a strength, so each
  // accessor must handle its own missing list.
  EXPECT_EQ(GV::getFireShots("C", 0), 1);
  EXPECT_EQ(GV::getFireStrength("C", 0), 0);
}

// Levels run from 0 to the count minus one, so "A" with five levels fails at 5 and "S" with nine
// fails at 9. Both ends are tried, as is an empty type.
TEST(PartCatalogueTest, UnknownTypesAndLevelsAnswerDefaults) {
  for (const auto& [type, level] :
       std::vector<std::pair<const char*, int>>{{"X", 0}, {"", 0}, {"A", 5}, {"A", -1}, {"S", 9}}) {
    SCOPED_TRACE(std::string(type) + std::to_string(level));
    EXPECT_EQ(GV::GetPartName(type, level), "");
    EXPECT_EQ(GV::GetPartDescription(type, level), "");
    EXPECT_EQ(GV::getPartDefence(type, level), 0);
    EXPECT_EQ(GV::getFireShots(type, level), 0);
    EXPECT_EQ(GV::getFireSpeed(type, level), 0.0f);
    EXPECT_EQ(GV::getPriseRarity(type, level), "");
    // Sizes have ten entries for each type, so level 5 of "A" is a valid index here although no
    // such part exists. The check uses 10 instead, the first index past the end; level 9 of "S"
    // stays in range and reads its initial zero.
    EXPECT_EQ(GV::Get_HealthBar_MaxSize(type, level == 5 ? 10 : level), 0.0f);
  }
}

// Whole maps are compared, so an added rarity fails as surely as a changed one. The empty text has
// a colour but no drop chance; the colour lookup for a base uses at(), which throws if that entry
// is gone.
TEST(PartCatalogueTest, RaritiesHaveColoursAndDropChances) {
  const std::map<std::string, RarityColor> colours = {{"Common", {222, 222, 222, 255}},
                                                      {"Rare", {171, 250, 46, 255}},
                                                      {"Epic", {213, 78, 245, 255}},
                                                      {"", {244, 244, 244, 255}}};
  EXPECT_EQ(GV::prise_rarity_color, colours);
  const std::map<std::string, float> chances = {{"Common", 5.0f}, {"Rare", 3.0f}, {"Epic", 1.0f}};
  EXPECT_EQ(GV::prise_rarity_percent, chances);
  // Bases have no rarity and take the colour of the empty text.
  EXPECT_EQ(GV::prise_rarity_color.at(GV::getPriseRarity("O", 0)),
            (RarityColor{244, 244, 244, 255}));
}

TEST(PartCatalogueTest, HealthBarSizeIsKeptPerTypeAndLevel) {
  EXPECT_EQ(GV::Get_HealthBar_MaxSize("o", 0), 0.0f);
  GV::Set_HealthBar_MaxSize("o", 0, 1.0f);
  // Accepted although "S" has no part at level 9: the bound is the ten sizes, not the level count.
  GV::Set_HealthBar_MaxSize("S", 9, 1.0f);
  GV::Set_HealthBar_MaxSize("X", 0, 1.0f);  // unknown types are ignored
  EXPECT_EQ(GV::Get_HealthBar_MaxSize("o", 0), 1.0f);
  // "o" and "O" differ only in case and are separate types; a write to one must not reach the
  // other.
  EXPECT_EQ(GV::Get_HealthBar_MaxSize("O", 0), 0.0f);
  EXPECT_EQ(GV::Get_HealthBar_MaxSize("S", 9), 1.0f);
  EXPECT_EQ(GV::Get_HealthBar_MaxSize("S", 8), 0.0f);
  // Clears the sizes written above, which other tests in this process expect to be zero. The
  // checks before it are EXPECTs, so this runs even when one of them fails.
  GV::restore_initial_state();
}

}  // namespace
}  // namespace game
