/*
 * Runs the built program with --print-save as a separate process and checks its exit code and
 * printed text. A usable save gives 0 and one line of JSON; other files, or a missing one, give 1
 * and an error message.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "test_support.h"

namespace game {
namespace {

using namespace game::save_testing;

struct ProgramRun {
  int exit_code;
  std::string out;
};

ProgramRun run_print_save(const std::string& file) {
  // The pipe carries only standard output, so error lines are merged into it; the quotes keep a
  // path with spaces whole.
  std::string command = std::string(GRIDFLEET_BINARY) + " --print-save '" + file + "' 2>&1";
  ProgramRun run{-1, {}};
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
    run.out.append(buffer, n);
  int status = ::pclose(pipe);
  // A program ended by a signal has no exit code; -1 matches neither expected result.
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(PrintSave, ProgramPrintsASaveAsOneLineOfJson) {
  ProgramRun run = run_print_save(fixture_path("default.dat"));
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, read_text(fixture_path("default.json")) + "\n");
}

TEST(PrintSave, ProgramRefusesFilesThatAreNoUsableSave) {
  for (const std::string& file :
       {fixture_path("rich.dat"), fixture_path("rich.json"), fixture_path("no-such.dat")}) {
    ProgramRun run = run_print_save(file);
    EXPECT_EQ(run.exit_code, 1) << file;
    EXPECT_NE(run.out.find("is not a usable save file"), std::string::npos) << run.out;
  }
}

}  // namespace
}  // namespace game
