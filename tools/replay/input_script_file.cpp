/*
 * Reads and writes the text form of recorded input, one event a line. Reading goes from
 * read_input_script, which loads a size-limited regular file, to parse_input_script, which cuts it
 * into lines and words and has parse_line add each event to the script or return an error text.
 * The first error empties the script, so a caller gets either all events or none.
 * input_script_line is the way back and clamps positions and wheel turns to the limits the parser
 * enforces, so that a recorded line is not refused for them.
 */
#include "tools/replay/input_script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/number_text.h"
#include "game/rules/text_file.h"

namespace game {
namespace {

constexpr float kScreenWidth = 1080, kScreenHeight = 1920;
// Long enough for any session anyone would replay; keeps a typo like 1e30 out.
constexpr double kLongestScript = 24 * 60 * 60;
// More than a wheel turns in one frame; 100 notches scroll past any list of the game.
constexpr double kMostNotches = 100;

// The words are views into the line, so the text behind them has to stay alive while they are
// used. Runs of spaces and tabs count as one gap, and a blank line gives no words.
std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
      ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t')
      ++j;
    if (j > i) words.push_back(line.substr(i, j - i));
    i = j;
  }
  return words;
}

// Infinity and NaN are refused here because the range checks of the callers would let NaN through:
// it is neither below the lower limit nor above the upper one. On failure `out` is left as it was.
bool number(std::string_view w, double& out) {
  double v = 0;
  if (!engine::read_number(w, v) || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// A word of the file as an error shows it: no byte of it reaches the terminal raw.
std::string quoted(std::string_view w) {
  return quoted_text(w, 24);
}

// Reads the two words at `at` and `at + 1` without checking that they exist; callers test the word
// count first. The edges belong to the screen, so 1080 and 1920 are accepted.
bool point(const std::vector<std::string_view>& w, size_t at, engine::Vec2& out,
           std::string& error) {
  double x = 0, y = 0;
  if (!number(w[at], x) || !number(w[at + 1], y)) {
    error = "X and Y must be numbers, not " + quoted(w[at]) + " " + quoted(w[at + 1]);
    return false;
  }
  if (x < 0 || x > kScreenWidth || y < 0 || y > kScreenHeight) {
    error = "the point " + std::string(w[at]) + " " + std::string(w[at + 1]) +
            " is off the 1080 x 1920 screen";
    return false;
  }
  out = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

using Kind = engine::InputEvent::Kind;

// The event of one line with words, or an error message.
std::string parse_line(const std::vector<std::string_view>& w, engine::InputScript& script) {
  double t = 0;
  if (!number(w[0], t)) return "the time " + quoted(w[0]) + " is not a number of seconds";
  if (t < 0 || t > kLongestScript)
    return "the time " + quoted(w[0]) + " is outside 0 to " +
           std::to_string(static_cast<long>(kLongestScript)) + " seconds";
  if (w.size() < 2)
    return "a time needs an event after it: down, move, up, mouse, scroll, key or focus";
  const std::string_view kind = w[1];
  const float time = static_cast<float>(t);
  std::string error;
  // Starts as the back key, which "key back" adds unchanged. The pointer and wheel branches fill
  // in a position and replace the kind before adding it.
  engine::InputEvent e{Kind::Back, {}};
  if (kind == "key") {
    if (w.size() == 3 && w[2] == "back") {
      script.add(time, e);
      return "";
    }
    // Exactly six characters: "ctrl+" and one small letter. "ctrl+Z" and "ctrl+F1" fall through to
    // the error.
    if (w.size() == 3 && w[2].size() == 6 && w[2].substr(0, 5) == "ctrl+" && w[2][5] >= 'a' &&
        w[2][5] <= 'z') {
      script.add(time, {Kind::Shortcut, {}, 0, w[2][5]});
      return "";
    }
    return "the keys are \"key back\" and \"key ctrl+\" with a letter";
  }
  if (kind == "focus") {
    if (w.size() != 3 || w[2] != "lost") return "the only focus event is \"focus lost\"";
    script.add(time, {Kind::FocusLost, {}});
    return "";
  }
  if (kind == "scroll") {
    double notches = 0;
    // The word count is tested first, so w[4] is not touched on a short line.
    if (w.size() != 5 || !number(w[4], notches)) return "scroll needs X, Y and a number of notches";
    if (!point(w, 2, e.position, error)) return error;
    if (std::fabs(notches) > kMostNotches)
      return "the scroll " + quoted(w[4]) + " is outside -100 to 100 notches";
    e.kind = Kind::Scroll;
    e.scroll = static_cast<float>(notches);
    script.add(time, e);
    return "";
  }
  if (kind == "mouse") {
    if (w.size() != 5 || (w[2] != "down" && w[2] != "move" && w[2] != "up"))
      return "mouse needs down, move or up and two numbers, X and Y";
    if (!point(w, 3, e.position, error)) return error;
    e.kind = w[2] == "down" ? Kind::MouseDown : w[2] == "move" ? Kind::MouseMove : Kind::MouseUp;
    script.add(time, e);
    return "";
  }
  if (kind != "down" && kind != "move" && kind != "up")
    return "unknown event " + quoted(kind) + " (down, move, up, mouse, scroll, key or focus)";
  // Four words leave the finger out and keep the event's default touch id; the fifth word names a
  // finger.
  if (w.size() != 4 && w.size() != 5)
    return std::string(kind) + " needs two numbers, X and Y (and a finger from 0 to 9)";
  if (!point(w, 2, e.position, error)) return error;
  if (w.size() == 5) {
    // One digit exactly, so "10", "-1" and "+3" are refused instead of being read in part.
    if (w[4].size() != 1 || w[4][0] < '0' || w[4][0] > '9')
      return "the finger " + quoted(w[4]) + " is not one from 0 to 9";
    e.touch_id = w[4][0] - '0';
  }
  e.kind = kind == "down" ? Kind::TouchDown : kind == "move" ? Kind::TouchMove : Kind::TouchUp;
  script.add(time, e);
  return "";
}

// Enough digits that the number reads back as the same float: a replay steers exactly so.
std::string coordinate(float v) {
  // Nine significant digits are enough to tell any two floats apart.
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
  return text;
}

// A platform may report a touch slightly outside the picture, and the parser refuses such points:
// x = 1080.5 is written as 1080.
std::string at(engine::Vec2 p) {
  const auto clamp = [](float v, float hi) { return std::clamp(v, 0.0f, hi); };
  return coordinate(clamp(p.x, kScreenWidth)) + " " + coordinate(clamp(p.y, kScreenHeight));
}

}  // namespace

InputScriptFile parse_input_script(std::string_view text) {
  InputScriptFile result;
  int line_number = 0;
  size_t start = 0;
  // With <= the piece after the last line break is visited too, even when it is empty. For "a\nb"
  // the starts are 0 and 2, and the next one, 4, is past the size of 3 and ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    ++line_number;
    // Files with Windows line ends leave a carriage return here, which would otherwise stick to
    // the last word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The comment is cut before the line is split, so a comment after an event is allowed and a
    // line of comment alone has no words.
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const auto w = words_of(line);
    if (!w.empty()) {
      const std::string error = parse_line(w, result.script);
      if (!error.empty()) {
        result.error = "line " + std::to_string(line_number) + ": " + error;
        // Events of the good lines above were added already; they are dropped so that nothing of a
        // bad script runs.
        result.script = {};
        result.events = 0;
        return result;
      }
      ++result.events;
    }
    start = end + 1;
  }
  result.ok = true;
  return result;
}

std::string input_script_line(double time, const engine::InputEvent& e) {
  char stamp[32];
  // Four decimals keep a tenth of a millisecond, far finer than a frame.
  std::snprintf(stamp, sizeof stamp, "%.4f ", time);
  // Finger 0 is left out, as the format takes a missing finger to be 0.
  const std::string finger = e.touch_id > 0 ? " " + std::to_string(e.touch_id) : "";
  switch (e.kind) {
    case Kind::TouchDown:
      return stamp + ("down " + at(e.position)) + finger;
    case Kind::TouchMove:
      return stamp + ("move " + at(e.position)) + finger;
    case Kind::TouchUp:
      return stamp + ("up " + at(e.position)) + finger;
    case Kind::MouseDown:
      return stamp + ("mouse down " + at(e.position));
    case Kind::MouseMove:
      return stamp + ("mouse move " + at(e.position));
    case Kind::MouseUp:
      return stamp + ("mouse up " + at(e.position));
    case Kind::Back:
      return stamp + std::string("key back");
    case Kind::Shortcut:
      return stamp + ("key ctrl+" + std::string(1, e.key));
    case Kind::FocusLost:
      return stamp + std::string("focus lost");
    case Kind::Scroll:
      // Held to the 100 notches that the parser accepts, in either direction.
      return stamp + ("scroll " + at(e.position) + " " +
                      coordinate(std::clamp(e.scroll, -static_cast<float>(kMostNotches),
                                            static_cast<float>(kMostNotches))));
  }
  return "";
}

namespace {

// The text of a script file: a regular file of at most kMaxInputScriptBytes. Anything else is
// refused before a byte is read: a folder, a device that never ends (/dev/zero), a FIFO
// (opened without waiting for a writer that may never come).
bool read_script_text(const std::string& path, std::string& text, std::string& error) {
  // Error texts show the path in its printable form, while the file is opened by the path as
  // given.
  const std::string shown = printable_text(path);
  // O_NONBLOCK lets the open of a FIFO return without a writer, O_NOCTTY keeps a terminal from
  // becoming the controlling one, and O_CLOEXEC keeps the descriptor out of started programs.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    error = shown + ": cannot be read (" + std::strerror(errno) + ")";
    return false;
  }
  struct stat st {};
  // Asks about the open descriptor and not the path, so the file that is checked is the one that
  // is read, even if the path is replaced in between.
  const bool stated = ::fstat(fd, &st) == 0;
  if (!stated || !S_ISREG(st.st_mode)) {
    ::close(fd);
    const char* what = !stated                                      ? "cannot be looked at"
                       : S_ISDIR(st.st_mode)                        ? "is a folder"
                       : S_ISFIFO(st.st_mode)                       ? "is a FIFO (a named pipe)"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "is a device"
                                                                    : "is not a regular file";
    error = shown + ": " + what + ", not a script file";
    return false;
  }
  text.clear();
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    // A signal interrupted the read before any data came; it is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = shown + ": cannot be read (" + std::strerror(errno) + ")";
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    // Checked as it is read, so that a file that grows meanwhile is caught too.
    if (text.size() + static_cast<size_t>(n) > kMaxInputScriptBytes) {
      // The shift by 20 turns bytes into MiB: 16 << 20 is shown as 16.
      error = shown + ": larger than " + std::to_string(kMaxInputScriptBytes >> 20) +
              " MiB, more than any script of touches and keys";
      ::close(fd);
      text.clear();
      return false;
    }
    text.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

}  // namespace

InputScriptFile read_input_script(const std::string& path) {
  InputScriptFile result;
  std::string text;
  if (!read_script_text(path, text, result.error)) return result;
  result = parse_input_script(text);
  if (!result.ok) result.error = printable_text(path) + ", " + result.error;
  return result;
}

}  // namespace game
