/*
 * Holds the printf and strtod number routines to the results of std::to_chars and std::from_chars,
 * which serve as the reference. Writing is compared over a chosen list, over seeded random bit
 * patterns and over a sweep of small decimals. Reading is compared over well-formed and malformed
 * texts, and a refused text must leave the output variable as it was.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/number_text.h"

namespace {

template <class F>
std::string to_chars_text(F value) {
  char buffer[400];
  // to_chars writes no terminating null, so the string has to be built from the end pointer.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : "<to_chars failed>";
}

// The printf way (the web build's) writes what std::to_chars writes (the desktop's), for
// chosen values and for values of every size picked from their bit patterns.
TEST(NumberText, PrintfWritesWhatToCharsWrites) {
  const std::vector<double> chosen = {
      0.0, -0.0,    1,    -1,   0.1,  4.5, 19,      31.2,   1e20,      1e21,   1e-7,    123456789,
      0.3, 2.0 / 3, 1e15, 1e16, 1e17, 100, 1000000, 1.5e-5, 123.456e7, 5e-324, 1.7e308, 65536.25};
  for (double d : chosen) {
    EXPECT_EQ(engine::shortest_text_by_printf(d), to_chars_text(d)) << d;
    const float f = static_cast<float>(d);
    EXPECT_EQ(engine::shortest_text_by_printf(f), to_chars_text(f)) << f;
  }
  // The standard fixes this generator's output for a given seed, so a failing pattern comes up
  // again on every run.
  std::mt19937_64 bits(7);
  for (int i = 0; i < 20000; ++i) {
    const uint64_t b = bits();
    double d;
    std::memcpy(&d, &b, sizeof d);
    const uint32_t b32 = static_cast<uint32_t>(b >> 32);
    float f;
    std::memcpy(&f, &b32, sizeof f);
    // Random NaNs carry arbitrary signs and payloads, which have no single agreed text; one quiet
    // NaN is checked by its literal text further down.
    if (!std::isnan(d)) {
      ASSERT_EQ(engine::shortest_text_by_printf(d), to_chars_text(d)) << b;
    }
    if (!std::isnan(f)) {
      ASSERT_EQ(engine::shortest_text_by_printf(f), to_chars_text(f)) << b32;
    }
  }
  // Game-sized numbers: a few decimals, as in the fight's debug box.
  for (int i = -20000; i <= 20000; i += 7) {
    // Runs from -200 to 199.98 in steps of 0.07.
    const float f = static_cast<float>(i) / 100;
    ASSERT_EQ(engine::shortest_text_by_printf(f), to_chars_text(f)) << i;
  }
  EXPECT_EQ(engine::shortest_text_by_printf(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(engine::shortest_text_by_printf(-std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_EQ(engine::shortest_text_by_printf(std::numeric_limits<double>::quiet_NaN()), "nan");
}

// strtod (the web build's) reads what std::from_chars reads and refuses what it refuses.
TEST(NumberText, StrtodReadsWhatFromCharsReads) {
  const std::vector<std::string> texts = {
      "0",   "1",   "-1",  "4.5", ".5",   "5.",    "1e3", "1E3", "1e-3", "-0",   "007",
      "",    " 1",  "1 ",  "+1",  "-",    ".",     "e3",  "1e",  "1e+",  "0x10", "1.2.3",
      "1,5", "abc", "inf", "nan", "-inf", "1e400", "12a", "\t2", "--1",  "1-",   "3.25e+1"};
  for (const std::string& t : texts) {
    // No text in the list reads as -123, so a value still at -123 after a refusal was not touched.
    double expected = -123, got = -123;
    const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), expected);
    // from_chars succeeds on "12a" and stops at the a, so only the comparison with the end shows
    // that the whole text was a number.
    const bool library = ec == std::errc() && ptr == t.data() + t.size() && !t.empty();
    EXPECT_EQ(engine::read_number_by_strtod(t, got), library) << '"' << t << '"';
    // NaN is unequal to itself, so for "nan" only the acceptance is compared.
    if (library && !std::isnan(expected)) {
      EXPECT_EQ(got, expected) << t;
    }
    if (!library) {
      EXPECT_EQ(got, -123) << "changed on a refusal: " << t;
    }
  }
  double v = 0;
  // The view is three characters long and includes the null. Reading it as a C string would see
  // just "12", so the length must be checked as well.
  EXPECT_FALSE(engine::read_number_by_strtod(std::string_view("12\0", 3), v));
}

}  // namespace
