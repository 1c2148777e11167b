/*
 * Reads whole text files up to a size limit and turns outside text into forms fit for a log or a
 * terminal. A packaged name is first resolved to a path and then takes the same route as a plain
 * file; failures come back as an error string beside ok. Both escapers write a byte as \xNN, one
 * judging single bytes, the other whole UTF-8 characters.
 */
#include "game/rules/text_file.h"

#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/platform/resources.h"

namespace game {

TextFile read_text_file(const std::filesystem::path& path, size_t max_bytes) {
  namespace fs = std::filesystem;
  TextFile file;
  std::error_code ec;
  // The error_code form reports a failure in ec instead of throwing, so a path whose status cannot
  // be read also ends as "File not found".
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) {
    file.error = "File not found: " + path.string();
    return file;
  }
  if (!fs::is_regular_file(status)) {
    file.error = "Not a file: " + path.string();
    return file;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    file.error = "Cannot open " + path.string();
    return file;
  }
  // One byte past the limit tells a file that is too large from one that just fits.
  std::vector<char> bytes(max_bytes + 1);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file shorter than the buffer sets the end and fail bits, which is the normal case here; only
  // bad() means a real read error.
  if (in.bad()) {
    file.error = "Cannot read " + path.string();
    return file;
  }
  const size_t got = static_cast<size_t>(in.gcount());
  if (got > max_bytes) {
    file.error = "Larger than " + std::to_string(max_bytes / 1024) + " KiB: " + path.string();
    return file;
  }
  file.text.assign(bytes.data(), got);
  file.ok = true;
  return file;
}

TextFile read_packaged_text(std::string_view resource) {
  const auto path = engine::Resources::path(resource, ".txt");
  if (!path) return {false, {}, "No such resource: " + std::string(resource)};
  return read_text_file(*path);
}

std::string quoted_text(std::string_view text, size_t max_bytes) {
  static const char* hex = "0123456789ABCDEF";
  std::string out = "\"";
  for (size_t i = 0; i < text.size() && i < max_bytes; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  if (text.size() > max_bytes) out += "...";
  return out;
}

namespace {

// The length of the UTF-8 character at text[i] that is no control character, or 0.
size_t printable_character(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = byte(i);
  if (c >= 0x20 && c < 0x7F) return 1;
  // 0x80 to 0xBF only continue a character, 0xC0 and 0xC1 could only start overlong forms, and
  // 0xF5 upwards would pass 0x10FFFF, so none of them may lead.
  size_t n = c >= 0xC2 && c <= 0xDF   ? 2
             : c >= 0xE0 && c <= 0xEF ? 3
             : c >= 0xF0 && c <= 0xF4 ? 4
                                      : 0;
  if (n == 0 || i + n > text.size()) return 0;
  // The shift leaves the lead byte's payload bits: for C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) |
  // 0x29 gives 0xE9.
  uint32_t code = c & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  // Indexed by length, the smallest code that needs it: E0 80 80 decodes to 0, below 0x800, and is
  // refused as overlong.
  const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  // The second set of control characters (CSI among them).
  if (code >= 0x80 && code <= 0x9F) return 0;
  return n;
}

}  // namespace

std::string printable_text(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (size_t n = printable_character(text, i)) {
      out.append(text.substr(i, n));
      i += n;
      continue;
    }
    // Only one byte is consumed, so the next is tried as a start of its own: E2 41 becomes \xE2
    // followed by A.
    const auto c = static_cast<unsigned char>(text[i++]);
    out += "\\x";
    out += hex[c >> 4];
    out += hex[c & 15];
  }
  return out;
}

}  // namespace game
