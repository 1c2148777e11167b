/*
 * Composes and reads back the "_"-separated names that carry an object's data. Three-field names
 * are put together by join, and the readers cut them with name_field and turn digits into numbers
 * with read_decimal, so both sides must agree on field order. The editor's renames take fields
 * from one or two existing names and join them again. Nothing here keeps state, and text that
 * cannot be read yields an empty field, a zero or an absent value rather than an error.
 */
#include "game/rules/object_names.h"

#include <charconv>

#include "game/rules/ship_grid.h"

namespace game {
namespace {

// The extra 2 in the reserve is for the separators. Pieces are not escaped, so a "_" inside one
// would shift every later field when the name is read back.
std::string join(std::string_view a, std::string_view b, std::string_view c) {
  std::string name;
  name.reserve(a.size() + b.size() + c.size() + 2);
  name.append(a).append("_").append(b).append("_").append(c);
  return name;
}

std::string position_field(int y, int x) {
  return std::to_string(y) + "-" + std::to_string(x);
}

}  // namespace

// The result has at least one field, since an empty name gives one empty field. The fields are
// views into name and must not outlive its text.
std::vector<std::string_view> name_fields(std::string_view name) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    const size_t end = name.find('_', start);
    if (end == std::string_view::npos) {
      fields.push_back(name.substr(start));
      return fields;
    }
    fields.push_back(name.substr(start, end - start));
    start = end + 1;
  }
}

std::string_view name_field(std::string_view name, size_t i) {
  // Walked in place: contacts and guns read names in the middle of a fight.
  size_t start = 0;
  for (; i > 0; --i) {
    const size_t end = name.find('_', start);
    if (end == std::string_view::npos) return {};
    start = end + 1;
  }
  // Without another "_" the count wraps to a huge number, which substr cuts to the rest of the
  // name. After a trailing "_" start equals the size, which substr still accepts, giving an empty
  // field.
  return name.substr(start, name.find('_', start) - start);
}

std::optional<int> read_decimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // from_chars alone would accept a leading minus, so the digits are checked first. Leading zeros
  // pass ("007" is 7), while "2147483648" does not fit an int and is absent.
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string part_object_name(std::string_view ship, std::string_view cell, int y, int x) {
  return join(ship, cell, position_field(y, x));
}

std::string PartObjectName::type() const {
  return cell.empty() ? std::string() : cell.substr(0, 1);
}

int PartObjectName::level() const {
  return level_digit_value(cell);
}

// position_read has to be tested because an unread position leaves y and x at 0, which would
// otherwise pass as the real cell 0-0.
bool PartObjectName::in_grid(int rows, int cols) const {
  return valid && position_read && y >= 0 && y < rows && x >= 0 && x < cols;
}

PartObjectName parse_part_object_name(std::string_view name) {
  PartObjectName parsed;
  // A third field exists when there are two "_" (fields after the third are ignored).
  const size_t first = name.find('_');
  // A missing first "_" is carried over as npos, so the single test below covers names with no
  // separator and with one.
  const size_t second = first == std::string_view::npos ? first : name.find('_', first + 1);
  if (second == std::string_view::npos) return parsed;
  parsed.valid = true;
  parsed.ship = name.substr(0, first);
  parsed.cell = name.substr(first + 1, second - first - 1);
  const std::string_view position = name_field(name, 2);
  parsed.position = position;
  const size_t dash = position.find('-');
  // A storage name such as "Storage_A2^_4" ends here: valid, with position "4", but y and x stay 0
  // and position_read false.
  if (dash == std::string_view::npos) return parsed;
  const std::optional<int> y = read_decimal(position.substr(0, dash));
  // Only the field after the first "-" is the column: "3-1-7" reads as 3 and nothing.
  const std::optional<int> x = read_decimal(position.substr(dash + 1));
  parsed.y = y.value_or(0);
  parsed.x = x.value_or(0);
  parsed.position_read = y.has_value() && x.has_value();
  return parsed;
}

std::string shot_name(std::string_view ship, int strength) {
  std::string name(ship);
  name.append(kShotTemplateName).append("_").append(std::to_string(strength));
  return name;
}

ShotName parse_shot_name(std::string_view name) {
  ShotName shot;
  const size_t underscore = name.find('_');
  if (underscore == std::string_view::npos) {
    shot.fire_name = std::string(name);
    shot.damage = 1;
    return shot;
  }
  shot.fire_name = std::string(name.substr(0, underscore));
  // The damage is a decimal integer, a sign allowed; anything else deals nothing.
  std::string_view field = name_field(name, 1);
  // read_decimal takes no sign, so it is taken off first and put back after: "-5" is read as 5 and
  // becomes -5.
  const bool negative = !field.empty() && field.front() == '-';
  if (negative) field.remove_prefix(1);
  const std::optional<int> value = read_decimal(field);
  shot.damage = value ? (negative ? -*value : *value) : 0;
  return shot;
}

std::string storage_object_name(std::string_view cell, int index) {
  return join(kPrefixStorage, cell, std::to_string(index));
}

std::string builder_object_name(std::string_view source, int index) {
  return join(kPrefixBuilder, source, std::to_string(index));
}

std::string builder_copy_name(std::string_view builder_name, std::string_view slot_name) {
  const std::string_view code = name_field(builder_name, 1);
  // Keeps the last two characters of a longer source field, so "XA2" would give "A2"; a field of
  // two or fewer is used whole.
  const std::string_view part = code.size() > 2 ? code.substr(code.size() - 2) : code;
  return join(name_field(builder_name, 0), std::string(part) + "^", name_field(slot_name, 1));
}

std::string moved_part_name(std::string_view part_name, std::string_view slot_name) {
  return join(name_field(part_name, 0), name_field(part_name, 1), name_field(slot_name, 1));
}

std::string with_cell_code(std::string_view part_name, std::string_view cell) {
  return join(name_field(part_name, 0), cell, name_field(part_name, 2));
}

// Differs from parse_part_object_name when there is no "-": there both numbers stay 0, here the
// field still gives the row.
GridPosition read_grid_position(std::string_view field) {
  const size_t dash = field.find('-');
  const std::string_view ys = field.substr(0, dash);
  const std::string_view xs =
      dash == std::string_view::npos ? std::string_view() : field.substr(dash + 1);
  return {read_decimal(ys).value_or(0), read_decimal(xs).value_or(0)};
}

std::string grid_slot_name(int y, int x) {
  return std::string(kPrefixGridSlot) + "_" + position_field(y, x);
}

std::string storage_slot_name(int index) {
  return std::string(kPrefixStorage) + "_" + std::to_string(index);
}

std::string builder_slot_name(int index) {
  return std::string(kPrefixBuilderSlot) + "_" + std::to_string(index);
}

// The caller cannot tell an unreadable field from a real index 0.
int read_index_field(std::string_view field) {
  return read_decimal(field).value_or(0);
}

std::optional<std::string> prize_cell_code(std::string_view prize_name) {
  const std::optional<PartCode> part = PartCode::of_entry(name_field(prize_name, 1));
  if (!part) return std::nullopt;
  // Rebuilding the code from the part alone drops the direction it faced, so "S3>" and "S3<" are
  // stored alike.
  return CellCode(*part, kMarkUp).text();
}

}  // namespace game
