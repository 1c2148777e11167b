#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/rules/part_definitions.h"

namespace game {

// Cell codes and part codes read once, where they come in as text (level files, the save
// file, object names), and carried typed from there: a value stands for a row of the part
// table, so it is always a part that ships are built of.

// Why a text is not a code, in the order the checks are made.
enum class CodeError {
  None,
  Length,  // not two characters (a part code) or three (a cell code)
  Type,    // the first is no part type's letter
  Level,   // the second is no level of that type
  Mark,    // the third is no direction mark
};

// A part code: type letter + level digit, "A2".
class PartCode {
 public:
  static std::optional<PartCode> parse(std::string_view text, CodeError* why = nullptr);
  // The part of a cell code or of a part code: "A2^" and "A2" both give A2.
  static std::optional<PartCode> of_entry(std::string_view text);
  // The row of a part that ships are built of (PartDefinition::in_ships).
  explicit PartCode(const PartDefinition& part) : part_(&part) {}

  const PartDefinition& definition() const { return *part_; }
  std::string_view type() const { return part_->type; }
  int level() const { return part_->level; }
  std::string text() const { return part_->code(); }

  bool operator==(const PartCode& o) const { return part_ == o.part_; }

 private:
  const PartDefinition* part_;
};

// The four direction marks.
inline constexpr char kMarkUp = '^';
inline constexpr char kMarkRight = '>';
inline constexpr char kMarkDown = 'V';
inline constexpr char kMarkLeft = '<';
bool is_direction_mark(char c);

// A cell code: a part code + direction mark, "A2^".
class CellCode {
 public:
  static std::optional<CellCode> parse(std::string_view text, CodeError* why = nullptr);
  // `mark` is one of the four marks.
  CellCode(PartCode part, char mark) : part_(part), mark_(mark) {}

  PartCode part() const { return part_; }
  const PartDefinition& definition() const { return part_.definition(); }
  std::string_view type() const { return part_.type(); }
  int level() const { return part_.level(); }
  char mark() const { return mark_; }
  std::string text() const { return part_.text() + mark_; }

  bool operator==(const CellCode&) const = default;

 private:
  PartCode part_;
  char mark_;
};

}  // namespace game
