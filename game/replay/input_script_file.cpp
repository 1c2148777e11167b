/*
 * Turns the text of an input script into timed touch and back-key events for a headless replay.
 * The file reader loads the whole text and passes it to the parser, which strips each line's
 * comment, splits the rest into words and adds one event a line. The first bad line ends the parse
 * with an error that carries its line number, counted from 1 with blank and comment lines
 * included.
 */
#include "game/replay/input_script_file.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/number_text.h"

namespace game {
namespace {

constexpr float kScreenWidth = 1080, kScreenHeight = 1920;
// Long enough for any session anyone would replay; keeps a typo like 1e30 out.
constexpr double kLongestScript = 24 * 60 * 60;

std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
      ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t')
      ++j;
    // Trailing blanks leave an empty span here, which must not count as a word: a line of blanks
    // gives no words and is skipped.
    if (j > i) words.push_back(line.substr(i, j - i));
    i = j;
  }
  return words;
}

bool number(std::string_view w, double& out) {
  double v = 0;
  // Infinity and NaN are turned away here because NaN would slip through the callers' range
  // checks, where both comparisons are false. `out` keeps its old value on failure.
  if (!engine::read_number(w, v) || !std::isfinite(v)) return false;
  out = v;
  return true;
}

std::string quoted(std::string_view w) {
  return "\"" + std::string(w) + "\"";
}

// The event of one line with words, or an error message.
std::string parse_line(const std::vector<std::string_view>& w, engine::InputScript& script) {
  double t = 0;
  // `w` holds at least one word, since the caller skips lines without any.
  if (!number(w[0], t)) return "the time " + quoted(w[0]) + " is not a number of seconds";
  if (t < 0 || t > kLongestScript)
    return "the time " + quoted(w[0]) + " is outside 0 to " +
           std::to_string(static_cast<long>(kLongestScript)) + " seconds";
  if (w.size() < 2) return "a time needs an event after it: down, move, up or key back";
  const std::string_view kind = w[1];
  const float time = static_cast<float>(t);
  if (kind == "key") {
    if (w.size() != 3 || w[2] != "back") return "the only key is \"key back\"";
    script.add(time, {engine::InputEvent::Kind::Back, {}});
    return "";
  }
  if (kind != "down" && kind != "move" && kind != "up")
    return "unknown event " + quoted(kind) + " (down, move, up or key back)";
  if (w.size() != 4) return std::string(kind) + " needs two numbers, X and Y";
  double x = 0, y = 0;
  if (!number(w[2], x) || !number(w[3], y))
    return "X and Y must be numbers, not " + quoted(w[2]) + " " + quoted(w[3]);
  // The edges belong to the screen, so 1080 1920 is a valid point.
  if (x < 0 || x > kScreenWidth || y < 0 || y > kScreenHeight)
    return "the point " + std::string(w[2]) + " " + std::string(w[3]) +
           " is off the 1080 x 1920 screen";
  const engine::Vec2 at{static_cast<float>(x), static_cast<float>(y)};
  if (kind == "down") script.touch_down(time, at);
  if (kind == "move") script.touch_move(time, at);
  if (kind == "up") script.touch_up(time, at);
  return "";
}

}  // namespace

InputScriptFile parse_input_script(std::string_view text) {
  InputScriptFile result;
  int line_number = 0;
  size_t start = 0;
  // With `<=`, text that ends in a line feed gets one last empty line, which adds no event.
  // Without that line feed, `end` is the text's size and `start` moves one past it, which ends the
  // loop. Empty text is a valid script of 0 events.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    ++line_number;
    // words_of() splits at blanks and tabs only, so a CR left on would make "back" a different
    // word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const auto w = words_of(line);
    if (!w.empty()) {
      const std::string error = parse_line(w, result.script);
      if (!error.empty()) {
        result.error = "line " + std::to_string(line_number) + ": " + error;
        // Events of the good lines before this one are already in the script, so it is emptied.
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

InputScriptFile read_input_script(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    InputScriptFile failed;
    failed.error = path + ": cannot be read";
    return failed;
  }
  std::ostringstream text;
  text << in.rdbuf();
  InputScriptFile result = parse_input_script(text.str());
  if (!result.ok) result.error = path + ", " + result.error;
  return result;
}

}  // namespace game
