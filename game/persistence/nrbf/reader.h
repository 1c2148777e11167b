#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "game/persistence/nrbf/object_graph.h"

namespace game::nrbf {

// Limits on what one stream may make the reader hold. A save file is a few kilobytes; the
// limits leave ample room and still keep a hostile file from taking the memory.
struct ReadLimits {
  size_t max_string_bytes = 64 * 1024;
  size_t max_members = 1024;
  size_t max_array_length = 1 << 20;
  size_t max_values = 1 << 20;  // members and elements of all objects together
  int max_depth = 64;           // records nested inside member and element values
};

// Reads one object stream, up to its MessageEnd record; bytes after it are ignored. Takes
// ids in any order and with gaps, references to objects that come later, shared objects and
// runs of nulls. Refuses unknown records, lengths beyond the data or the limits, duplicate
// ids, references to no object and cycles.
Result<ObjectGraph> read_stream(std::span<const uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace game::nrbf
