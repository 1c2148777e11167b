#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// Per-level data of one part type; the part's level indexes every list. A list that a
// type does not have stays absent and its accessor answers a default instead.
struct ShipParts_class {
  std::vector<std::string> name;
  std::optional<std::vector<std::string>> description;
  std::optional<std::vector<int>> defence;
  std::optional<std::vector<int>> active_defence;
  std::optional<std::vector<int>> strength;
  std::optional<std::vector<int>> shots;
  std::optional<std::vector<float>> speed;
  std::optional<std::vector<std::string>> prise_rarity;
  // Full scale of the part's health bar per level; set to 1.0 once a battle has placed it.
  std::vector<float> HealthBar_MaxSize = std::vector<float>(10, 0.0f);

  int level_count() const { return static_cast<int>(name.size()); }
};

// Part types keyed by their letter, kept in the order they were added: the editor builds
// its part templates by walking the catalogue, so the order is part of the game.
class ShipPartsMap {
 public:
  using Entry = std::pair<std::string, ShipParts_class>;

  void clear() { entries_.clear(); }
  // Adds a type at the end, or replaces the record of a key already present in place.
  ShipParts_class& set(const std::string& key, ShipParts_class value) {
    if (ShipParts_class* found = find(key)) {
      *found = std::move(value);
      return *found;
    }
    entries_.emplace_back(key, std::move(value));
    return entries_.back().second;
  }

  ShipParts_class* find(std::string_view key) {
    for (auto& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  const ShipParts_class* find(std::string_view key) const {
    for (const auto& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  bool contains(std::string_view key) const { return find(key) != nullptr; }

  size_t size() const { return entries_.size(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }
  std::vector<Entry>::iterator begin() { return entries_.begin(); }
  std::vector<Entry>::iterator end() { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace game
