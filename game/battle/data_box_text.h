#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

// One value of a debug data box line: anything with a text form, or absent (empty text).
struct DataBoxValue {
  std::optional<std::string> text;

  DataBoxValue(std::nullptr_t) {}
  DataBoxValue(const char* s) : text(s ? std::optional<std::string>(s) : std::nullopt) {}
  DataBoxValue(std::string s) : text(std::move(s)) {}
  DataBoxValue(bool b) : text(b ? "True" : "False") {}
  DataBoxValue(int n) : text(std::to_string(n)) {}
  DataBoxValue(long n) : text(std::to_string(n)) {}
  DataBoxValue(float f);
  DataBoxValue(double d);
};

// Each value's text followed by one blank.
std::string data_box_line(const std::vector<DataBoxValue>& values);
// The box keeps the last line it held and the new one below it; older lines are dropped.
std::string next_data_box_text(const std::string& old_text,
                               const std::vector<DataBoxValue>& values);

}  // namespace game
