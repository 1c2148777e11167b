#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "game/persistence/nrbf/object_graph.h"

namespace game::nrbf {

// Reads the stream's little-endian numbers, texts and primitives in order. The first
// failure is kept with the position it happened at; every read after it fails too.
class ByteCursor {
 public:
  ByteCursor(std::span<const uint8_t> in, size_t max_text_bytes)
      : in_(in), max_text_bytes_(max_text_bytes) {}

  bool fail(std::string message) {
    if (!error_) error_ = Error{std::move(message), pos_};
    return false;
  }
  bool ok() const { return !error_; }
  const std::optional<Error>& error() const { return error_; }
  size_t left() const { return in_.size() - pos_; }

  bool need(size_t n) { return n <= left() || fail("stream ends early"); }

  bool u8(uint8_t& out) {
    if (!need(1)) return false;
    out = in_[pos_++];
    return true;
  }
  bool i32(int32_t& out) {
    if (!need(4)) return false;
    uint32_t v = uint32_t(in_[pos_]) | uint32_t(in_[pos_ + 1]) << 8 |
                 uint32_t(in_[pos_ + 2]) << 16 | uint32_t(in_[pos_ + 3]) << 24;
    pos_ += 4;
    out = static_cast<int32_t>(v);
    return true;
  }
  // An object or library id, never 0.
  bool id(int32_t& out, const char* what) {
    if (!i32(out)) return false;
    return out != 0 || fail(std::string(what) + " id is 0");
  }
  // A count from 0 to max.
  bool count(int32_t& out, size_t max, const char* what) {
    if (!i32(out)) return false;
    if (out < 0) return fail(std::string(what) + " is negative");
    if (static_cast<size_t>(out) > max) return fail(std::string(what) + " is too large");
    return true;
  }

  // Length-prefixed UTF-8 text: a 7-bit variable-length byte count of at most five bytes.
  bool text(std::string& out) {
    uint32_t length = 0;
    for (int i = 0;; ++i) {
      uint8_t b = 0;
      if (!u8(b)) return false;
      if (i == 4 && (b & 0xF8) != 0) return fail("text length out of range");
      length |= uint32_t(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    if (length > max_text_bytes_) return fail("text too long");
    if (!need(length)) return false;
    out.assign(reinterpret_cast<const char*>(in_.data() + pos_), length);
    pos_ += length;
    return true;
  }

  bool primitive(PrimitiveType type, Primitive& out) {
    size_t size = primitive_size(type);
    if (size == 0) return fail("unsupported primitive type");
    if (!need(size)) return false;
    uint64_t bits = 0;
    for (size_t i = 0; i < size; ++i)
      bits |= uint64_t(in_[pos_ + i]) << (8 * i);
    pos_ += size;
    if (type == PrimitiveType::Boolean && bits > 1) return fail("boolean is neither 0 nor 1");
    out = {type, bits};
    return true;
  }

 private:
  std::span<const uint8_t> in_;
  size_t max_text_bytes_;
  size_t pos_ = 0;
  std::optional<Error> error_;
};

}  // namespace game::nrbf
