#include "tests/support/error_lines.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace test_support {
namespace {

struct Expected {
  std::string text;
  bool required = true;
  bool seen = false;
};

// Error lines may come from another thread (a platform service), so the list is locked.
std::mutex g_mutex;
std::vector<Expected> g_expected;
bool g_in_test = false;

void observe(std::string_view line) {
  std::lock_guard lock(g_mutex);
  if (!g_in_test) return;
  bool declared = false;
  for (Expected& e : g_expected) {
    if (line.find(e.text) != std::string_view::npos) {
      e.seen = true;
      declared = true;
    }
  }
  if (!declared) ADD_FAILURE() << "Error line the test did not expect: " << line;
}

class ErrorLineListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    std::lock_guard lock(g_mutex);
    g_expected.clear();
    g_in_test = true;
  }
  // Runs before the result is printed (end events go to the listeners last added first), so
  // a failure added here counts for the test that just ran.
  void OnTestEnd(const ::testing::TestInfo&) override {
    std::vector<Expected> expected;
    {
      std::lock_guard lock(g_mutex);
      g_in_test = false;
      expected.swap(g_expected);
    }
    for (const Expected& e : expected)
      if (e.required && !e.seen) ADD_FAILURE() << "Expected error line never came: " << e.text;
  }
};

}  // namespace

void expect_error(std::string_view text) {
  std::lock_guard lock(g_mutex);
  g_expected.push_back({std::string(text), true, false});
}

void allow_error(std::string_view text) {
  std::lock_guard lock(g_mutex);
  g_expected.push_back({std::string(text), false, false});
}

}  // namespace test_support

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new test_support::ErrorLineListener);
  engine::Log::set_error_observer(&test_support::observe);
  // Misuse the tests provoke is declared like any error line; undeclared, it fails the test.
  engine::Log::set_misuse_stops(false);
  return RUN_ALL_TESTS();
}
