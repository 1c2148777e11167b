#pragma once

#include <string>
#include <string_view>

namespace engine {

// Numbers to and from text the same way in every build: std::to_chars and std::from_chars
// where the C++ library has them for floating point, the C library's printf and strtod where
// it does not (the web build's).

// The fewest digits that read back as the same value, written plainly or with an exponent,
// whichever is shorter: std::to_chars(first, last, value) ("4.5", "1e+20", "inf", "-nan").
std::string shortest_text(float value);
std::string shortest_text(double value);

// The whole of text as a number in std::from_chars' general format (no leading space or
// '+', no hexadecimal); false, with out unchanged, for anything else or a number out of range.
bool read_number(std::string_view text, double& out);

// The same through printf and strtod, which every build has; the ones above use these where
// the C++ library lacks its own. Public so that both can be compared.
std::string shortest_text_by_printf(float value);
std::string shortest_text_by_printf(double value);
bool read_number_by_strtod(std::string_view text, double& out);

}  // namespace engine
