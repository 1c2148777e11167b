/*
 * Joins values into one line of debug text and scrolls it into a box that holds two lines.
 */
#include "game/battle/data_box_text.h"

#include "engine/core/number_text.h"

namespace game {

DataBoxValue::DataBoxValue(float f) : text(engine::shortest_text(f)) {}
DataBoxValue::DataBoxValue(double d) : text(engine::shortest_text(d)) {}

std::string data_box_line(const std::vector<DataBoxValue>& values) {
  std::string line;
  for (const DataBoxValue& v : values) {
    if (v.text) line += *v.text;
    line += ' ';
  }
  return line;
}

std::string next_data_box_text(const std::string& old_text,
                               const std::vector<DataBoxValue>& values) {
  // With "a\nb" in the box only "b" is carried over; text without a break is kept whole, so an
  // empty box gives an empty upper line.
  const size_t last_break = old_text.rfind('\n');
  const std::string last =
      last_break == std::string::npos ? old_text : old_text.substr(last_break + 1);
  return last + "\n" + data_box_line(values);
}

}  // namespace game
