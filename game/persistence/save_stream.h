#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/persistence/game_data.h"
#include "game/persistence/nrbf/object_graph.h"

namespace game {

// Names written into the stream so that other readers of the format resolve the types:
// the platform's list classes and two-dimensional string array, and our own library.
inline constexpr const char* kSaveLibraryName =
    "Gridfleet, Version=0.2.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr const char* kStringListClass =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
inline constexpr const char* kIntListClass =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
inline constexpr const char* kStringGridType = "System.String[,]";

// The object stream of one GameData record: root id 1, library 2, then every other object
// the next id as it is first met; the lists, the grid and the stars after the record, the
// lists' item arrays last. Equal texts are written once and referred to after.
std::vector<uint8_t> encode_save(const GameData& data);

// Reads a stream back into a GameData record. Refuses a stream that does not decode or
// whose root is not a GameData of the expected shape; says nothing yet about whether the
// game can use the values (GameData::unusable_reason).
nrbf::Result<GameData> decode_save(std::span<const uint8_t> bytes);

// decode_save followed by the usability check: what loading a save file accepts.
nrbf::Result<GameData> read_save(std::span<const uint8_t> bytes);

}  // namespace game
