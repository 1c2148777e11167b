/*
 * Checks that a test fails when it logs an error line it did not declare, or when a line it
 * expects never comes. Some of the sample cases must fail, so they are disabled in a normal run,
 * and the last test runs each one in a child process through run_self. It then judges the child by
 * its exit code and by the text it printed.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "tests/support/error_lines.h"

namespace {

// Run only from the test below, each in a child process of this test program.
TEST(ErrorLines, DISABLED_Undeclared) {
  engine::Log::error("Level file levels/7 has no enemy base");
}
TEST(ErrorLines, DISABLED_Declared) {
  test_support::expect_error("has no enemy base");
  engine::Log::error("Level file levels/7 has no enemy base");
  // The declaration matches part of a line and is not used up by the first match, so it covers
  // this one too.
  engine::Log::error("Level file levels/9 has no enemy base");
}
TEST(ErrorLines, DISABLED_DeclaredButNeverCame) {
  test_support::expect_error("has no enemy base");
}
TEST(ErrorLines, DISABLED_AllowedAndNeverCame) {
  // Unlike expect_error, this asks for nothing: the test passes though the line is never logged.
  test_support::allow_error("File not found");
}
TEST(ErrorLines, DISABLED_OtherThanDeclared) {
  test_support::expect_error("has no enemy base");
  engine::Log::error("Level file levels/7 has no enemy base");
  engine::Log::error("No scene named Play");
}

// The exit code is -1 when the child could not be started or did not exit normally.
struct ChildRun {
  int exit_code;
  std::string output;
};

ChildRun run_self(const std::string& test) {
  // This test program itself (in the shell, /proc/self/exe would be the shell).
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // Merging stderr into stdout lets the pipe carry both, so the search finds the message whichever
  // stream it went to.
  std::string command =
      self + " --gtest_also_run_disabled_tests --gtest_filter=ErrorLines." + test + " 2>&1";
  ChildRun run{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 512> buffer;
  while (fgets(buffer.data(), buffer.size(), pipe))
    run.output += buffer.data();
  // Waits for the child and returns a wait status, not an exit code, so it has to be unpacked. A
  // child killed by a signal becomes -1 and cannot pass for a success.
  int status = pclose(pipe);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(ErrorLines, AnErrorLineATestDidNotDeclareFailsIt) {
  struct Case {
    const char* test;
    bool passes;
    const char* says;
  };
  const Case cases[] = {
      {"DISABLED_Undeclared", false,
       "Error line the test did not expect: Level file levels/7 has no enemy base"},
      {"DISABLED_Declared", true, "[  PASSED  ] 1 test"},
      {"DISABLED_DeclaredButNeverCame", false, "Expected error line never came: has no enemy base"},
      {"DISABLED_AllowedAndNeverCame", true, "[  PASSED  ] 1 test"},
      {"DISABLED_OtherThanDeclared", false,
       "Error line the test did not expect: No scene named Play"},
  };
  for (const Case& c : cases) {
    ChildRun run = run_self(c.test);
    EXPECT_EQ(run.exit_code == 0, c.passes) << c.test << "\n" << run.output;
    // The text is checked as well as the code, so a child that fails for some other reason does
    // not count.
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.test << "\n" << run.output;
  }
}

}  // namespace
