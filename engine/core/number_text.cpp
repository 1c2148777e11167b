/*
 * Converts floats and doubles to their shortest round-trip text and reads doubles back strictly.
 * Each direction has two routes: the C++ library's character conversions where the build has them,
 * and printf or strtod otherwise. The printf route finds the fewest digits that read back equal,
 * then builds the plain and the exponent form and keeps the shorter. The strtod route first
 * refuses input that strtod accepts but from_chars does not.
 */
#include "engine/core/number_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// The web build's C++ library has the floating-point std::to_chars and std::from_chars
// declared but not defined.
#ifndef __EMSCRIPTEN__
#define GRIDFLEET_FLOAT_CHARS 1
#endif

template <class F>
std::string library_text(F value) {
#ifdef GRIDFLEET_FLOAT_CHARS
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec == std::errc()) return std::string(buffer, end);
#endif
  return shortest_text_by_printf(value);
}

// value in scientific form with the fewest significant digits that read back as itself.
template <class F>
std::string shortest_scientific(F value, int max_digits) {
  char text[48];
  for (int digits = 1; digits <= max_digits; ++digits) {
    std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
    // Reading back in the value's own type matters: 0.1f matches after one digit as a float, but
    // would need many more to match as a double.
    const F back = sizeof(F) == sizeof(float) ? static_cast<F>(std::strtof(text, nullptr))
                                              : static_cast<F>(std::strtod(text, nullptr));
    if (back == value) break;
  }
  return text;
}

template <class F>
std::string by_printf(F value, int max_digits) {
  // NaN and infinity must leave here: their printed text has no 'e' to split at, and NaN never
  // equals itself.
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  const std::string sci = shortest_scientific(value, max_digits);  // like "-1.25e+02"
  const size_t e = sci.find('e');
  const bool negative = sci[0] == '-';
  std::string digits;
  for (size_t i = negative ? 1 : 0; i < e; ++i)
    if (sci[i] != '.') digits += sci[i];
  const int exponent = std::atoi(sci.c_str() + e + 1);
  const int n = static_cast<int>(digits.size());
  std::string plain;
  if (exponent >= n - 1) {
    // A whole number is written plainly with all of its exact digits, as printf's %f would.
    char whole[400];
    // The largest double has 309 digits before the point, so the buffer holds any value.
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
    plain = whole;
  } else if (exponent >= 0) {
    // 12.5 arrives as 1.25e+01: digits 125 and exponent 1 put the point after two digits.
    plain = digits.substr(0, static_cast<size_t>(exponent) + 1) + "." +
            digits.substr(static_cast<size_t>(exponent) + 1);
  } else {
    // 0.0025 arrives as 2.5e-03: exponent -3 gives two zeros after the point, then 25.
    plain = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  }
  const std::string scientific = sci.substr(negative ? 1 : 0);
  // On a tie the plain form.
  const std::string& best = scientific.size() < plain.size() ? scientific : plain;
  return negative ? "-" + best : best;
}

}  // namespace

std::string shortest_text(float value) {
  return library_text(value);
}

std::string shortest_text(double value) {
  return library_text(value);
}

std::string shortest_text_by_printf(float value) {
  // 9 significant digits are enough to tell any two floats apart, and 17 any two doubles, so the
  // search always ends on a match.
  return by_printf(value, 9);
}

std::string shortest_text_by_printf(double value) {
  return by_printf(value, 17);
}

bool read_number(std::string_view text, double& out) {
#ifdef GRIDFLEET_FLOAT_CHARS
  double v = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // Stopping before the end means trailing text, as in "12px", which is refused rather than read
  // as 12.
  if (ec != std::errc() || ptr != end || text.empty()) return false;
  out = v;
  return true;
#else
  return read_number_by_strtod(text, out);
#endif
}

bool read_number_by_strtod(std::string_view text, double& out) {
  // strtod also takes leading space, a '+' and hexadecimal, which from_chars refuses.
  if (text.empty() || text.size() > 400) return false;
  const char first = text[0];
  if (first == '+' || first == ' ' || (first >= '\t' && first <= '\r')) return false;
  for (char c : text)
    if (c == 'x' || c == 'X' || c == 'p' || c == 'P' || c == '\0') return false;
  // strtod needs a terminating zero, which a string_view does not promise.
  const std::string copy(text);
  char* stop = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // refuse a good number.
  errno = 0;
  const double v = std::strtod(copy.c_str(), &stop);
  if (stop != copy.c_str() + copy.size() || errno == ERANGE) return false;
  out = v;
  return true;
}

}  // namespace engine
