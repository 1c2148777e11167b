/*
 * Keeps recent diagnostic lines in memory and echoes them to standard error. Info, error and
 * misuse all go through write, which stores the line, prints it unless quiet, then tells the
 * observer about errors. The settings are function-local statics returned by reference, so the
 * setters simply assign through them.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// Keeps a long run from growing without bound; tests look at recent lines.
constexpr size_t kMaxKept = 4000;

// Room for every line kept, made once: a short line written mid-fight makes nothing new.
std::vector<Log::Line>& store() {
  static std::vector<Log::Line> lines = [] {
    std::vector<Log::Line> made;
    made.reserve(kMaxKept);
    return made;
  }();
  return lines;
}

bool& quiet() {
  static bool q = false;
  return q;
}

Log::ErrorObserver& observer() {
  static Log::ErrorObserver o = nullptr;
  return o;
}

bool& misuse_stops() {
#ifdef NDEBUG
  static bool stops = false;
#else
  static bool stops = true;
#endif
  return stops;
}

void write(Log::Level level, std::string_view text) {
  auto& lines = store();
  if (lines.size() >= kMaxKept) lines.erase(lines.begin(), lines.begin() + kMaxKept / 2);
  lines.push_back({level, std::string(text)});
  if (!quiet()) {
    // The precision bounds the print, since a string_view need not end in a zero byte.
    std::fprintf(stderr, "%s%.*s\n", level == Log::Level::Error ? "error: " : "",
                 static_cast<int>(text.size()), text.data());
  }
  // Runs even when quiet, and after the line is stored, so the observer can find it in lines().
  if (level == Log::Level::Error && observer()) observer()(text);
}

}  // namespace

void Log::info(std::string_view text) {
  write(Level::Info, text);
}
void Log::error(std::string_view text) {
  write(Level::Error, text);
}
void Log::misuse(std::string_view text) {
  write(Level::Error, text);
  if (misuse_stops()) {
    std::fprintf(stderr, "stopped: misuse of the engine (a debug build stops here)\n");
    std::abort();
  }
}
void Log::set_misuse_stops(bool stops) {
  misuse_stops() = stops;
}
const std::vector<Log::Line>& Log::lines() {
  return store();
}
void Log::clear() {
  store().clear();
}
void Log::set_quiet(bool q) {
  quiet() = q;
}
void Log::set_error_observer(ErrorObserver o) {
  observer() = o;
}

// Compares whole lines, not parts of them, and sees only lines not yet dropped or cleared.
bool Log::contains(std::string_view text) {
  for (const auto& l : store())
    if (l.text == text) return true;
  return false;
}

}  // namespace engine
