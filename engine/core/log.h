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
  static void error(std::string_view text);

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
