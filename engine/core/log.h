#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's diagnostic lines: plain lines on standard error. Tests read them back.
class Log {
 public:
  enum class Level { Info, Error };
  struct Line {
    Level level;
    std::string text;
  };

  static void info(std::string_view text);
  // Outside input that is wrong (a file, an option, an asset): the caller returns a result
  // carrying the message and logs it here once.
  static void error(std::string_view text);
  // Misuse by our own code (an unknown operation or scene name, a missing template): an
  // error line, and in a debug build the program stops there.
  static void misuse(std::string_view text);
  // Whether misuse stops the program (default: in debug builds). The test programs turn it
  // off: there an error line a test did not declare fails the test instead.
  static void set_misuse_stops(bool stops);

  static const std::vector<Line>& lines();
  static bool contains(std::string_view text);  // a line equal to text was written
  static void clear();
  // Keeps lines from reaching standard error (tests that expect many errors).
  static void set_quiet(bool quiet);
  // Called with every error line as it is written (null: none). The test programs fail a test
  // on an error line it did not expect this way.
  using ErrorObserver = void (*)(std::string_view text);
  static void set_error_observer(ErrorObserver observer);
};

}  // namespace engine
