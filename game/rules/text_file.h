#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace game {

// No level file or other text the game packages comes near this.
inline constexpr size_t kMaxTextFileBytes = 64 * 1024;

struct TextFile {
  bool ok = false;
  std::string text;
  std::string error;  // "File not found: ...", "Not a file: ...", "Larger than 64 KiB: ..."

  explicit operator bool() const { return ok; }
};

// The whole text of a regular file of at most max_bytes. A folder, FIFO or device is
// refused without being opened for reading (a FIFO would wait, a device never end).
TextFile read_text_file(const std::filesystem::path& path, size_t max_bytes = kMaxTextFileBytes);

// A packaged text resource ("levels/7" is levels/7.txt in the assets folder), read the
// same way.
TextFile read_packaged_text(std::string_view resource);

// A piece of outside text as a log line may show it: quoted, bytes outside printable ASCII
// (and quotes and backslashes) as \xNN, cut after max_bytes with "..." after the quote.
std::string quoted_text(std::string_view text, size_t max_bytes = 16);

// Outside text (a path, say) as a terminal may show it: whole UTF-8 characters stay, control
// characters and bytes that are no UTF-8 become \xNN, so that no byte of it can move the
// cursor or change the colours.
std::string printable_text(std::string_view text);

}  // namespace game
