#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game::editor_names {

// Field i of a "_"-separated name, empty when the name has fewer fields.
std::string_view name_field(std::string_view name, size_t i);
// A whole decimal number of digits only that fits an int; absent otherwise.
std::optional<int> read_decimal(std::string_view text);
std::string part_object_name(std::string_view ship, std::string_view cell, int y, int x);
std::string storage_object_name(std::string_view cell, int index);
std::string builder_object_name(std::string_view source, int index);
std::string builder_copy_name(std::string_view builder_name, std::string_view slot_name);
std::string moved_part_name(std::string_view part_name, std::string_view slot_name);
std::string grid_slot_name(int y, int x);
std::string storage_slot_name(int index);
std::string builder_slot_name(int index);

}  // namespace game::editor_names
