/*
 * Checks the text form of recorded input from the inside out. Strings in memory go through the
 * parser first, then events are written as lines and parsed back, then real files are read, and
 * last the built program is started with a bad script. Reading a file puts its path in front of
 * the parser's message, so the same errors turn up here with and without a path. Messages are
 * nearly all compared whole, so a reworded one has to be changed here too. The tests that touch
 * the disk each make a folder of their own, named after the process id, and remove it at the end.
 */
#include "tools/replay/input_script_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace game {
namespace {

using Kind = engine::InputEvent::Kind;

TEST(InputScriptFile, ReadsEveryEventKindWithCommentsAndBlankLines) {
  // Seven lines, four of them events: the others are a comment, an empty line and a bare "#" with
  // no newline after it. The events also carry a CRLF ending, leading spaces, a tab between fields
  // and a comment after the numbers, none of which may change what is read.
  const auto file = parse_input_script(
      "# level 1, steered right\n"
      "\n"
      "0.5 down 540 960\r\n"
      "  0.75\tmove 600.5 900   # half a pixel is kept\n"
      "1 up 1080 1920\n"
      "2 key back\n"
      "#");
  ASSERT_TRUE(file.ok) << file.error;
  EXPECT_EQ(file.events, 4);
  const auto& e = file.script.events();
  // Stops the test here if the count is wrong, since the checks below index up to e[3].
  ASSERT_EQ(e.size(), 4u);
  EXPECT_FLOAT_EQ(e[0].time, 0.5f);
  EXPECT_EQ(e[0].event.kind, Kind::TouchDown);
  EXPECT_FLOAT_EQ(e[0].event.position.x, 540);
  EXPECT_FLOAT_EQ(e[0].event.position.y, 960);
  EXPECT_EQ(e[1].event.kind, Kind::TouchMove);
  EXPECT_FLOAT_EQ(e[1].event.position.x, 600.5f);
  EXPECT_EQ(e[2].event.kind, Kind::TouchUp);
  EXPECT_FLOAT_EQ(e[2].event.position.y, 1920);  // the screen's edge is on it
  EXPECT_EQ(e[3].event.kind, Kind::Back);
  EXPECT_FLOAT_EQ(e[3].time, 2);
}

TEST(InputScriptFile, ABadLineIsAnErrorNamingItsLineAndGivesNoEvents) {
  struct Case {
    const char* line;
    const char* error;
  };
  // Limits are tried just past their edge: x 1081 on a screen 1080 wide, finger 10 where 9 is the
  // last, -100.5 notches where -100 is the least. "1e30" is a number and fails on its range, while
  // "nan" is refused as no number at all.
  const Case cases[] = {
      {"1 jump 1 2", "unknown event \"jump\" (down, move, up, mouse, scroll, key or focus)"},
      {"soon down 1 2", "the time \"soon\" is not a number of seconds"},
      {"-1 down 1 2", "the time \"-1\" is outside 0 to 86400 seconds"},
      {"1e30 down 1 2", "the time \"1e30\" is outside 0 to 86400 seconds"},
      {"nan down 1 2", "the time \"nan\" is not a number of seconds"},
      {"3", "a time needs an event after it: down, move, up, mouse, scroll, key or focus"},
      {"1 down 5", "down needs two numbers, X and Y (and a finger from 0 to 9)"},
      {"1 move 5 6 x", "the finger \"x\" is not one from 0 to 9"},
      {"1 move 5 6 10", "the finger \"10\" is not one from 0 to 9"},
      {"1 mouse press 5 6", "mouse needs down, move or up and two numbers, X and Y"},
      {"1 mouse down 5 2000", "the point 5 2000 is off the 1080 x 1920 screen"},
      {"1 scroll 5 6", "scroll needs X, Y and a number of notches"},
      {"1 focus gained", "the only focus event is \"focus lost\""},
      {"1 up x 6", "X and Y must be numbers, not \"x\" \"6\""},
      {"1 down 1081 5", "the point 1081 5 is off the 1080 x 1920 screen"},
      {"1 down 5 -1", "the point 5 -1 is off the 1080 x 1920 screen"},
      {"1 key home", "the keys are \"key back\" and \"key ctrl+\" with a letter"},
      {"1 key", "the keys are \"key back\" and \"key ctrl+\" with a letter"},
      {"1 key ctrl+1", "the keys are \"key back\" and \"key ctrl+\" with a letter"},
      {"1,5 down 1 2", "the time \"1,5\" is not a number of seconds"},
      {"1 scroll 5 6 1e30", "the scroll \"1e30\" is outside -100 to 100 notches"},
      {"1 scroll 5 6 -100.5", "the scroll \"-100.5\" is outside -100 to 100 notches"},
      // The file's bytes reach the terminal as text, never as its control codes.
      {"1 \x1b]0;owned\x07 1 2",
       "unknown event \"\\x1B]0;owned\\x07\" (down, move, up, mouse, scroll, key or focus)"},
      {"\x1b[2J down 1 2", "the time \"\\x1B[2J\" is not a number of seconds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto file =
        parse_input_script(std::string("0 down 1 1\n# fine so far\n") + c.line + "\n9 up 1 1\n");
    EXPECT_FALSE(file.ok);
    EXPECT_EQ(file.error, std::string("line 3: ") + c.error);
    // The good "0 down 1 1" before the bad line must be gone too: a script is taken whole or not
    // at all.
    EXPECT_TRUE(file.script.events().empty());
  }
}

TEST(InputScriptFile, EveryEventWrittenAsALineReadsBackTheSame) {
  using engine::InputEvent;
  // Coordinates lie on the screen's edges or have fractions such as 960.5 and 12.25, which a float
  // holds exactly, so they can be compared with EXPECT_EQ after the round trip.
  const InputEvent events[] = {
      {Kind::TouchDown, {540, 960.5f}},
      {Kind::TouchMove, {0, 1920}, 3},
      {Kind::TouchUp, {12.25f, 7}, 9},
      {Kind::MouseDown, {1080, 0}},
      {Kind::MouseMove, {300, 400}},
      {Kind::MouseUp, {301, 401}},
      {Kind::Back, {}},
      {Kind::Shortcut, {}, 0, 'z'},
      {Kind::FocusLost, {}},
      {Kind::Scroll, {500, 600}, 0, 0, -1.5f},
  };
  std::string text;
  double t = 0.25;
  // A wheel beyond what a script may hold is written as the most it holds.
  const InputEvent fling{Kind::Scroll, {1, 2}, 0, 0, 250};
  EXPECT_EQ(input_script_line(1, fling), "1.0000 scroll 1 2 100");
  for (const InputEvent& e : events) {
    text += input_script_line(t, e) + "\n";
    t += 1.0 / 60;
  }
  const auto file = parse_input_script(text);
  ASSERT_TRUE(file.ok) << file.error << "\n" << text;
  ASSERT_EQ(file.script.events().size(), std::size(events));
  // Starts again and adds the same steps as the writing loop, so t is once more the time each line
  // was written with.
  t = 0.25;
  for (size_t i = 0; i < std::size(events); ++i) {
    const auto& read = file.script.events()[i];
    SCOPED_TRACE(input_script_line(t, events[i]));
    // Times are written with four decimals: the second event, at 0.266667, becomes 0.2667.
    // Rounding moves a time by at most 0.00005, which is inside this tolerance.
    EXPECT_NEAR(read.time, t, 1e-4);
    EXPECT_EQ(read.event.kind, events[i].kind);
    EXPECT_EQ(read.event.position.x, events[i].position.x);
    EXPECT_EQ(read.event.position.y, events[i].position.y);
    EXPECT_EQ(read.event.touch_id, events[i].touch_id);
    EXPECT_EQ(read.event.key, events[i].key);
    EXPECT_FLOAT_EQ(read.event.scroll, events[i].scroll);
    t += 1.0 / 60;
  }
}

TEST(InputScriptFile, AFileNamesItselfInItsErrors) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("gridfleet-script-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "moves.txt").string();
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is read below.
  std::ofstream(path) << "0.5 down 1 1\n1 down\n";
  EXPECT_EQ(read_input_script(path).error,
            path + ", line 2: down needs two numbers, X and Y (and a finger from 0 to 9)");
  // A file that cannot be opened has no line to name, so the path is followed directly by the
  // system's reason.
  EXPECT_EQ(read_input_script((dir / "none.txt").string()).error,
            (dir / "none.txt").string() + ": cannot be read (No such file or directory)");
  // A name with control bytes is shown with them masked.
  const std::string odd = (dir / "a\x1b[31mb.txt").string();
  std::ofstream(odd) << "1 tap 1 1\n";
  EXPECT_EQ(read_input_script(odd).error,
            (dir / "a\\x1B[31mb.txt").string() +
                ", line 1: unknown event \"tap\" (down, move, up, mouse, scroll, key or focus)");
  std::filesystem::remove_all(dir);
}

// Only a regular file of a sane size is read: nothing waits on a FIFO, runs on a device that
// never ends or takes a folder for an empty script.
TEST(InputScriptFile, OnlyARegularFileOfAtMost16MiBIsRead) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("gridfleet-script-kinds-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string fifo = (dir / "fifo").string();
  // Nobody ever writes to this FIFO, so a reader that simply opened it would block and the test
  // would hang instead of failing.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = (dir / "big.txt").string();
  const std::string fits = (dir / "fits.txt").string();
  std::ofstream(big) << "1 down 1 1\n";
  std::ofstream(fits) << "1 down 1 1\n";
  // The rest is NUL bytes.
  std::filesystem::resize_file(big, kMaxInputScriptBytes + 1);
  std::filesystem::resize_file(fits, kMaxInputScriptBytes);
  struct Case {
    std::string path, error;
  };
  const Case cases[] = {
      {dir.string(), dir.string() + ": is a folder, not a script file"},
      {fifo, fifo + ": is a FIFO (a named pipe), not a script file"},
      {"/dev/zero", "/dev/zero: is a device, not a script file"},
      {big, big + ": larger than 16 MiB, more than any script of touches and keys"},
  };
  for (const Case& c : cases) {
    const InputScriptFile file = read_input_script(c.path);
    EXPECT_FALSE(file.ok) << c.path;
    EXPECT_EQ(file.error, c.error);
  }
  // One that fits is read to its end (and is then no script).
  EXPECT_EQ(read_input_script(fits).error.rfind(fits + ", line 2: ", 0), 0u);
  std::filesystem::remove_all(dir);
}

TEST(InputScriptFile, TheProgramRefusesABadScriptBeforeAnythingRuns) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("gridfleet-script-run-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string script = (dir / "bad.txt").string();
  std::ofstream(script) << "0.5 down 540 960\n\n2 tap 1 1\n";
  // popen hands back only standard output, so 2>&1 is needed to catch the error message as well.
  const std::string command = std::string(GRIDFLEET_BINARY) + " --headless --frames 5 --data-dir " +
                              (dir / "data").string() + " --input " + script + " 2>&1";
  FILE* p = ::popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  // Reads until fread returns 0 at the end of the output, so the program cannot stall on a full
  // pipe before pclose waits for it.
  while (size_t n = std::fread(buf, 1, sizeof buf, p))
    out.append(buf, n);
  const int status = ::pclose(p);
  // pclose gives a wait status, not the exit code itself; WEXITSTATUS takes the code out of it.
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(out,
            "gridfleet: " + script +
                ", line 3: unknown event \"tap\" (down, move, up, mouse, scroll, key or focus)\n");
  // Nothing ran: no scene started, so no save was written.
  EXPECT_FALSE(std::filesystem::exists(dir / "data" / "save.dat"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
