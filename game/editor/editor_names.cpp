/*
 * Builds and takes apart the object names that carry a part's or slot's data in fields separated
 * by underscores. The builders and name_field depend on the same field order, so a change to one
 * has to be matched in the other.
 */
#include "game/editor/editor_names.h"

#include <charconv>

namespace game::editor_names {

// Fields count from 0: in "Storage_A2^_13" field 1 is "A2^". A field that isn't there reads as
// empty. The result points into `name`, which must outlive it.
std::string_view name_field(std::string_view name, size_t i) {
  size_t start = 0;
  for (size_t k = 0; k < i; ++k) {
    const size_t cut = name.find('_', start);
    if (cut == std::string_view::npos) return {};
    start = cut + 1;
  }
  const size_t end = name.find('_', start);
  return name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::optional<int> read_decimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // from_chars alone would accept a leading minus, hence the digit check. A number too large for
  // int comes back absent.
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string part_object_name(std::string_view ship, std::string_view cell, int y, int x) {
  return std::string(ship) + "_" + std::string(cell) + "_" + std::to_string(y) + "-" +
         std::to_string(x);
}

std::string storage_object_name(std::string_view cell, int index) {
  return "Storage_" + std::string(cell) + "_" + std::to_string(index);
}

std::string builder_object_name(std::string_view source, int index) {
  return "Builder_" + std::string(source) + "_" + std::to_string(index);
}

// Only the place changes: "Ship_A2^_0-0" moved to "Slot_3-4" becomes "Ship_A2^_3-4".
std::string moved_part_name(std::string_view part_name, std::string_view slot_name) {
  return std::string(name_field(part_name, 0)) + "_" + std::string(name_field(part_name, 1)) + "_" +
         std::string(name_field(slot_name, 1));
}

std::string builder_copy_name(std::string_view builder_name, std::string_view slot_name) {
  std::string_view code = name_field(builder_name, 1);
  // Keeps the last two characters, so "Builder_xA2_5" dropped on "Slot_3-4" gives
  // "Builder_A2^_3-4".
  if (code.size() > 2) code = code.substr(code.size() - 2);
  return moved_part_name(std::string(name_field(builder_name, 0)) + "_" + std::string(code) + "^_" +
                             std::string(name_field(builder_name, 2)),
                         slot_name);
}

std::string grid_slot_name(int y, int x) {
  return "Slot_" + std::to_string(y) + "-" + std::to_string(x);
}
std::string storage_slot_name(int index) {
  return "Storage_" + std::to_string(index);
}
std::string builder_slot_name(int index) {
  return "builder_" + std::to_string(index);
}

}  // namespace game::editor_names
