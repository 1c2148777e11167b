#pragma once

// Error lines fail tests. Every test program runs its tests with an observer on the log: an
// error line (engine::Log::error) that the running test did not declare fails that test, and
// so does a declared one that never came. Declare one before the step that writes it:
//
//   #include "tests/support/error_lines.h"
//   test_support::expect_error("No operation fly on A2");
//
// A declared text matches every error line that contains it, any number of times, until the
// test ends; allow_error declares one that may also not come. Lines written outside a test
// (set-up of the whole program) are not checked.

#include <string>
#include <string_view>

namespace test_support {

// The running test expects an error line containing `text` (at least one, before it ends).
void expect_error(std::string_view text);
// The same without asking for one: for a fixture whose scenario writes the line in some of
// its tests only (a first start with no save file).
void allow_error(std::string_view text);

}  // namespace test_support
