/*
 * Checks the save stream in both directions. encode_save turns a GameData into bytes, decode_save
 * turns the bytes back, and read_save also refuses content the game could not use, so which of the
 * two a test calls decides what it proves. GameData::from_state takes a snapshot of
 * GlobalVariables and apply_to_state puts one back; the round trips compare snapshots, JSON text
 * and the globals themselves. Other tests look at single records through nrbf::read_stream, build
 * streams by hand with nrbf::Writer, or damage the bytes of fixture files.
 */
#include "game/persistence/save_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/persistence/nrbf/reader.h"
#include "game/persistence/nrbf/writer.h"
#include "game/persistence/print_save.h"
#include "game/rules/global_variables.h"
#include "test_support.h"

namespace game {
namespace {

using namespace game::save_testing;
using nrbf::ArrayObject;
using nrbf::ClassObject;
using nrbf::StringObject;

class SaveStream : public SaveTest {};

// The cells of a SavedShipGrid can be absent while those of the live ShipGrid are plain texts.
// Copying cell by cell gives a grid with every cell set, which can be compared directly with the
// one in a GameData.
SavedShipGrid saved(const ShipGrid& g) {
  SavedShipGrid out(g.rows(), g.cols());
  for (int y = 0; y < g.rows(); ++y)
    for (int x = 0; x < g.cols(); ++x)
      out(y, x) = g(y, x);
  return out;
}

// This is a snapshot of the globals as they are now, so it holds the default state only if the
// test has not changed them yet.
GameData default_data() {
  return GameData::from_state();
}

// Thirty stored parts, new-part marks, stars on many levels and a ship rebuilt from scratch.
void make_rich_state() {
  const char* codes[] = {"D0^", "D1>", "S0^", "S8<", "E0^", "E2V", "A0^", "A4>",
                         "B0^", "B4<", "C0^", "C1V", "H0^", "S3>", "A2^"};
  GlobalVariables::storage.clear();
  // The 15 codes go in twice, so entry 15 is "D0^" again and the storage holds duplicates that
  // must survive as separate entries.
  for (int i = 0; i < 30; ++i)
    GlobalVariables::storage.push_back(codes[i % 15]);
  // These are indexes into the storage and must stay below its size: 27 to 29 are the last three
  // of the 30 entries.
  GlobalVariables::user_new_parts_storage_location = {27, 28, 29};
  GlobalVariables::user_has_new_part = true;
  GlobalVariables::level_max = 88;
  // The stars cycle through 2, 3, 1 (n = 1 gives 2, n = 2 gives 3, n = 3 gives 1), which stays
  // within the 3 that a usable save may hold. Entry 0 and those from 88 on are left as they were.
  for (int n = 1; n < 88; ++n)
    GlobalVariables::levels_stars[static_cast<size_t>(n)] = 1 + n % 3;
  ShipGrid& ship = GlobalVariables::PlayerShipParts;
  // Clearing the grid first removes the default ship along with its base. The "o0^" placed below
  // is then the only one, as a ship with two bases is refused.
  ship.fill("   ");
  ship(0, 0) = "B4^";
  ship(0, 4) = "B4^";
  ship(1, 2) = "E2^";
  ship(2, 1) = "S5>";
  ship(2, 2) = "o0^";
  ship(2, 3) = "S5<";
  ship(4, 2) = "H0V";
}

// Uses decode_save because the rich fixture is well formed but read_save refuses it.
TEST_F(SaveStream, FixturesDecodeToTheirJson) {
  for (const char* name : {"default", "rich", "midgame", "complete"}) {
    auto data = decode_save(read_bytes(fixture_path(std::string(name) + ".dat")));
    ASSERT_TRUE(data) << name << ": " << data.error().message;
    EXPECT_EQ(game_data_json(data.value()), read_text(fixture_path(std::string(name) + ".json")))
        << name;
  }
}

// The seeds of the save fuzzer (README): usable saves, so that the fuzzer starts from streams
// that reach the round trip. A game half way (30 stored parts, three of them new) and one
// won to its end with every cell of the ship taken.
TEST_F(SaveStream, TheMidGameAndCompleteFixturesAreUsableSaves) {
  for (const char* name : {"midgame.dat", "complete.dat"}) {
    auto data = read_save(read_bytes(fixture_path(name)));
    ASSERT_TRUE(data) << name << ": " << data.error().message;
    // Encoding what was just read and reading it again shows that the writer's output passes the
    // same checks as the fixture and loses nothing that the JSON shows.
    auto again = read_save(encode_save(data.value()));
    ASSERT_TRUE(again) << name;
    EXPECT_EQ(game_data_json(again.value()), game_data_json(data.value())) << name;
  }
  // The value is used without a check here because the loop above has already ended the test if
  // this file could not be read.
  auto midgame = read_save(read_bytes(fixture_path("midgame.dat")));
  EXPECT_EQ(midgame.value().storage->size(), 30u);
}

TEST_F(SaveStream, DefaultFixtureIsAUsableSaveOfTheDefaultState) {
  auto data = read_save(read_bytes(fixture_path("default.dat")));
  ASSERT_TRUE(data) << data.error().message;
  EXPECT_EQ(game_data_json(data.value()), game_data_json(default_data()));
}

TEST_F(SaveStream, RichFixtureDecodesButIsRefusedAsASave) {
  auto data = read_save(read_bytes(fixture_path("rich.dat")));
  ASSERT_FALSE(data);
  // The text of the error matters: it shows that the content was refused, not that the stream
  // failed to decode.
  EXPECT_NE(data.error().message.find("unusable save"), std::string::npos) << data.error().message;
}

TEST_F(SaveStream, RoundTripsTheDefaultAndARichState) {
  for (bool rich : {false, true}) {
    // Each pass starts from the initial state; the second one then replaces it with the rich
    // state.
    GlobalVariables::restore_initial_state();
    if (rich) make_rich_state();
    GameData before = GameData::from_state();
    auto after = read_save(encode_save(before));
    ASSERT_TRUE(after) << after.error().message;
    EXPECT_EQ(game_data_json(after.value()), game_data_json(before));

    // Without this reset the globals would still hold the values from before encoding, and the
    // comparisons below would pass even if apply_to_state did nothing.
    GlobalVariables::restore_initial_state();
    std::move(after.value()).apply_to_state();
    EXPECT_EQ(saved(GlobalVariables::PlayerShipParts), *before.PlayerShipParts);
    EXPECT_EQ(GlobalVariables::storage, *before.storage);
    EXPECT_EQ(GlobalVariables::levels_stars, *before.levels_stars);
    EXPECT_EQ(GlobalVariables::user_new_parts_storage_location,
              *before.user_new_parts_storage_location);
    EXPECT_EQ(GlobalVariables::level_max, before.level_max);
    EXPECT_EQ(GlobalVariables::user_has_new_part, before.user_has_new_part);
  }
}

// The layout other readers rely on: root 1, library 2, the four member objects 3 to 6 in
// member order, the storage item array 7, the grid's texts next, the int list's items last.
TEST_F(SaveStream, WritesTheObjectsWithTheirIdsInOrder) {
  std::vector<uint8_t> bytes = encode_save(default_data());
  // Reading the records without turning them into a GameData keeps the ids and record types
  // visible.
  auto graph = nrbf::read_stream(bytes);
  ASSERT_TRUE(graph) << graph.error().message;
  const nrbf::ObjectGraph& g = graph.value();
  EXPECT_EQ(g.root_id, 1);
  // This has to stop the test on failure, since at(2) on the next line throws when the library is
  // missing.
  ASSERT_EQ(g.libraries.count(2), 1u);
  EXPECT_EQ(g.libraries.at(2), kSaveLibraryName);
  const auto* root = g.find_as<ClassObject>(1);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name, "GameData");
  std::vector<std::string> names;
  for (const auto& m : root->members)
    names.push_back(m.name);
  EXPECT_EQ(names, (std::vector<std::string>{"level_max", "storage", "PlayerShipParts",
                                             "user_has_new_part", "user_new_parts_storage_location",
                                             "levels_stars"}));
  // Positions follow the name list above: 1 is the storage, 2 the ship grid and 4 the list of new
  // part locations.
  EXPECT_EQ(root->members[1].type.class_name, kStringListClass);
  EXPECT_EQ(root->members[2].type.class_name, kStringGridType);
  EXPECT_EQ(root->members[4].type.class_name, kIntListClass);
  EXPECT_EQ(g.find_as<ClassObject>(3)->name, kStringListClass);
  EXPECT_EQ(g.find_as<ArrayObject>(4)->lengths, (std::vector<int32_t>{5, 5}));
  EXPECT_EQ(g.find_as<ClassObject>(5)->name, kIntListClass);
  EXPECT_EQ(g.find_as<ArrayObject>(6)->elements.size(), 121u);
  EXPECT_EQ(g.find_as<ArrayObject>(7)->record, nrbf::RecordType::ArraySingleString);
  // The default ship has four distinct texts: "   ", "A4^", "A2^", "o0^" in row order.
  EXPECT_EQ(g.find_as<StringObject>(8)->text, "   ");
  EXPECT_EQ(g.find_as<StringObject>(9)->text, "A4^");
  EXPECT_EQ(g.find_as<StringObject>(10)->text, "A2^");
  EXPECT_EQ(g.find_as<StringObject>(11)->text, "o0^");
  EXPECT_EQ(g.find_as<ArrayObject>(12)->record, nrbf::RecordType::ArraySinglePrimitive);
  // The 25 grid cells add just four text objects, so a repeated text is stored once and referred
  // to after that. Id 2 is not counted here because libraries are kept apart from objects.
  EXPECT_EQ(g.objects.size(), 11u);  // ids 1 and 3 to 12, nothing else
  // The record order: the stream ends with the two item arrays, then MessageEnd.
  ASSERT_GE(bytes.size(), 11u);
  EXPECT_EQ(bytes.back(), 11);
  // The empty array takes 10 bytes: 1 for the record type, 4 for the id, 4 for the length and 1
  // for the element type. With the single MessageEnd byte after it, it starts 11 bytes from the
  // end. That 11 is a distance, while the one checked above is the MessageEnd record type.
  EXPECT_EQ(bytes[bytes.size() - 11], 15);  // ArraySinglePrimitive of the empty int list
}

TEST_F(SaveStream, WritesAbsentGridCellsAsSingleNullsAndAbsentListsAsNull) {
  GameData data = default_data();
  (*data.PlayerShipParts)(0, 0).reset();
  (*data.PlayerShipParts)(0, 1).reset();
  (*data.PlayerShipParts)(0, 2).reset();
  data.storage.reset();
  data.user_new_parts_storage_location.reset();
  data.levels_stars.reset();
  std::vector<uint8_t> bytes = encode_save(data);
  // 10 is the ObjectNull record, a single byte, so three neighbouring absent cells give three of
  // them in a row.
  const std::vector<uint8_t> three_nulls = {10, 10, 10};
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), three_nulls.begin(), three_nulls.end()),
            bytes.end());
  // 13 and 14 are the records that pack several nulls into one. The count covers the whole stream,
  // so an id, a length or a number with one of these byte values would fail it too.
  for (uint8_t b : {13, 14})
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), b), 0) << int(b);

  auto back = read_save(bytes);
  ASSERT_TRUE(back) << back.error().message;
  EXPECT_FALSE((*back.value().PlayerShipParts)(0, 1).has_value());
  EXPECT_FALSE(back.value().storage.has_value());
  EXPECT_FALSE(back.value().levels_stars.has_value());

  // The globals get other values first, to show that applying an absent list clears the old one
  // instead of leaving it alone. The stars go from two entries to 121 zeros, and an absent cell
  // becomes three blanks.
  GlobalVariables::storage = {"A0^"};
  GlobalVariables::user_new_parts_storage_location = {0};
  GlobalVariables::levels_stars = {1, 2};
  std::move(back.value()).apply_to_state();
  EXPECT_TRUE(GlobalVariables::storage.empty());
  EXPECT_TRUE(GlobalVariables::user_new_parts_storage_location.empty());
  EXPECT_EQ(GlobalVariables::levels_stars, std::vector<int>(121, 0));
  EXPECT_EQ(GlobalVariables::PlayerShipParts(0, 1), "   ");
}

TEST_F(SaveStream, ShortOrLongStarArraysKeepTheirLength) {
  // The lengths lie on both sides of the usual 121 entries, so neither padding nor trimming would
  // go unnoticed.
  for (size_t n : {0u, 5u, 300u}) {
    GameData data = default_data();
    data.levels_stars = std::vector<int>(n, 2);
    auto back = read_save(encode_save(data));
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(*back.value().levels_stars, std::vector<int>(n, 2));
  }
}

// A list whose item array is longer than its count, as lists grow by doubling.
TEST_F(SaveStream, ListsWithCapacityAboveCountKeepOnlyTheirCount) {
  nrbf::Writer w;
  w.header(1);
  w.library(2, "Old");
  const nrbf::MemberInfo members[] = {
      {"level_max", nrbf::TypeInfo::of_primitive(nrbf::PrimitiveType::Int32)},
      {"storage", nrbf::TypeInfo::of_system_class(kStringListClass)},
      {"PlayerShipParts", nrbf::TypeInfo::of_system_class(kStringGridType)},
      {"user_has_new_part", nrbf::TypeInfo::of_primitive(nrbf::PrimitiveType::Boolean)},
      {"user_new_parts_storage_location", nrbf::TypeInfo::of_system_class(kIntListClass)},
      {"levels_stars", nrbf::TypeInfo::of_primitive_array(nrbf::PrimitiveType::Int32)}};
  w.class_with_members_and_types(1, "GameData", members, 2);
  // The values follow in the order of the members: level_max 4, storage in object 20, the grid in
  // object 30, no new part, the new part locations in object 40, and null for the stars. The
  // references point forward to objects written later.
  w.int32(4);
  w.member_reference(20);
  w.member_reference(30);
  w.boolean(false);
  w.member_reference(40);
  w.object_null();
  const nrbf::MemberInfo list_members[] = {
      {"_items", nrbf::TypeInfo::of(nrbf::BinaryType::StringArray)},
      {"_size", nrbf::TypeInfo::of_primitive(nrbf::PrimitiveType::Int32)},
      {"_version", nrbf::TypeInfo::of_primitive(nrbf::PrimitiveType::Int32)}};
  w.system_class_with_members_and_types(20, kStringListClass, list_members);
  w.member_reference(21);
  // The count is 2 although item array 21 has 8 slots; the 9 after it is the list's _version.
  w.int32(2);
  w.int32(9);
  const int32_t lengths[] = {5, 5};
  w.binary_array(30, nrbf::BinaryArrayType::Rectangular, lengths,
                 nrbf::TypeInfo::of(nrbf::BinaryType::String));
  w.object_string(31, "   ");
  // The first cell was written in place as text 31, and the other 24 are references. Cell 12 is
  // row 2, column 2 (12 = 2 * 5 + 2) and holds the base. Its text 32 appears only later, among the
  // storage items past the count, so it must still be found there even though the storage drops
  // it.
  for (int i = 1; i < 25; ++i)
    w.member_reference(i == 12 ? 32 : 31);
  const nrbf::MemberInfo int_members[] = {
      {"_items", nrbf::TypeInfo::of_primitive_array(nrbf::PrimitiveType::Int32)},
      list_members[1],
      list_members[2]};
  w.system_class_with_members_and_types(40, kIntListClass, int_members);
  w.member_reference(41);
  w.int32(1);
  w.int32(1);
  // The 8 slots are filled by four texts and a run of four nulls.
  w.array_single_string(21, 8);
  w.object_string(33, "A1^");
  w.object_string(35, "D0^");
  w.object_string(32, "o0^");  // beyond the count: not a stored part, so not checked
  w.object_string(34, "stale entry");
  w.null_run(4);
  w.array_single_primitive(41, nrbf::PrimitiveType::Int32, 4);
  // Only the 1 is within the count, and it is a valid index into the two stored parts. 77 to 79
  // would be refused as locations past the storage if they were read as entries.
  for (int v : {1, 77, 78, 79})
    w.int32(v);
  w.message_end();

  auto data = read_save(w.bytes());
  ASSERT_TRUE(data) << data.error().message;
  EXPECT_EQ(*data.value().storage, (std::vector<std::string>{"A1^", "D0^"}));
  EXPECT_EQ(*data.value().user_new_parts_storage_location, std::vector<int>{1});
  EXPECT_FALSE(data.value().levels_stars.has_value());
}

TEST_F(SaveStream, RefusesStreamsTheGameCannotUse) {
  struct Case {
    const char* name;
    void (*spoil)(GameData&);
  };
  const Case cases[] = {
      {"grid 4 x 5", [](GameData& d) { d.PlayerShipParts = SavedShipGrid(4, 5, "   "); }},
      {"grid 10 x 10", [](GameData& d) { d.PlayerShipParts = SavedShipGrid(10, 10, "   "); }},
      {"no grid", [](GameData& d) { d.PlayerShipParts.reset(); }},
      {"unknown type", [](GameData& d) { (*d.PlayerShipParts)(0, 0) = "Z1^"; }},
      {"level the type lacks", [](GameData& d) { (*d.PlayerShipParts)(0, 0) = "D2^"; }},
      {"bad direction", [](GameData& d) { (*d.PlayerShipParts)(0, 0) = "A1x"; }},
      {"short code", [](GameData& d) { (*d.PlayerShipParts)(0, 0) = "A1"; }},
      {"enemy base on the ship", [](GameData& d) { (*d.PlayerShipParts)(0, 0) = "O0^"; }},
      {"asteroid on the ship", [](GameData& d) { (*d.PlayerShipParts)(0, 0) = "Ast"; }},
      {"player base in storage",
       [](GameData& d) {
         // The good part comes first, so checking just the first entry would miss the base.
         d.storage = {"A1^", "o0^"};
       }},
      {"enemy base in storage", [](GameData& d) { d.storage = {"O0^"}; }},
      {"empty cell in storage", [](GameData& d) { d.storage = {"   "}; }},
      {"unknown part in storage", [](GameData& d) { d.storage = {"X9^"}; }},
      {"level_max 0", [](GameData& d) { d.level_max = 0; }},
      {"level_max negative", [](GameData& d) { d.level_max = -3; }},
      {"level_max past the last level", [](GameData& d) { d.level_max = 122; }},
      {"no base on the ship", [](GameData& d) { (*d.PlayerShipParts)(3, 2) = "   "; }},
      {"two bases on the ship", [](GameData& d) { (*d.PlayerShipParts)(0, 0) = "o0^"; }},
      {"new part before the storage",
       [](GameData& d) {
         d.storage = {"A1^"};
         d.user_new_parts_storage_location = {-1};
       }},
      {"new part past the storage",
       [](GameData& d) {
         // With two stored parts the valid indexes are 0 and 1, so 2 is the first one past the
         // end.
         d.storage = {"A1^", "A2^"};
         d.user_new_parts_storage_location = {0, 2};
       }},
      {"new part without a storage", [](GameData& d) { d.user_new_parts_storage_location = {0}; }},
      {"4 stars", [](GameData& d) { (*d.levels_stars)[7] = 4; }},
      {"negative stars", [](GameData& d) { (*d.levels_stars)[0] = -1; }},
  };
  for (const auto& c : cases) {
    // Fresh data for each case keeps one case's damage out of the next.
    GameData data = default_data();
    c.spoil(data);
    // The stream itself must decode, so that the refusal below can only come from the check of the
    // content.
    ASSERT_TRUE(decode_save(encode_save(data))) << c.name;
    auto r = read_save(encode_save(data));
    EXPECT_FALSE(r) << c.name;
  }
}

TEST_F(SaveStream, RefusesRecordsOfAnotherShape) {
  // Wraps a body in a header that names object 1 as the root, a library with id 2 and the closing
  // MessageEnd. The body has to write object 1 itself.
  auto with_root = [](void (*body)(nrbf::Writer&)) {
    nrbf::Writer w;
    w.header(1);
    w.library(2, "Lib");
    body(w);
    w.message_end();
    return w.take();
  };
  std::vector<std::vector<uint8_t>> streams = {
      with_root([](nrbf::Writer& w) { w.object_string(1, "GameData"); }),
      with_root([](nrbf::Writer& w) {
        const nrbf::MemberInfo m[] = {
            {"level_max", nrbf::TypeInfo::of_primitive(nrbf::PrimitiveType::Int32)}};
        w.class_with_members_and_types(1, "OtherData", m, 2);
        w.int32(3);
      }),
      with_root([](nrbf::Writer& w) {
        const nrbf::MemberInfo m[] = {
            {"level_max", nrbf::TypeInfo::of_primitive(nrbf::PrimitiveType::Int64)}};
        w.class_with_members_and_types(1, "GameData", m, 2);
        w.primitive({nrbf::PrimitiveType::Int64, 3});
      }),
      with_root([](nrbf::Writer& w) {
        const nrbf::MemberInfo m[] = {
            {"level_max", nrbf::TypeInfo::of_primitive(nrbf::PrimitiveType::Int32)},
            {"storage", nrbf::TypeInfo::of(nrbf::BinaryType::Object)}};
        // The member is declared as a plain Object, so a text is allowed there as far as the
        // format goes; it is the save decoder that needs a list.
        w.class_with_members_and_types(1, "GameData", m, 2);
        w.int32(3);
        w.object_string(3, "not a list");
      }),
  };
  for (size_t i = 0; i < streams.size(); ++i)
    EXPECT_FALSE(decode_save(streams[i])) << i;
}

// Every cut of a good file and every flipped bit gives a value or a clean error, never a
// crash (the sanitizer build and the fuzz target watch the memory side of it).
TEST_F(SaveStream, TruncatedAndBitFlippedFilesFailCleanly) {
  for (const char* name : {"default.dat", "rich.dat"}) {
    std::vector<uint8_t> good = read_bytes(fixture_path(name));
    for (size_t n = 0; n + 1 < good.size(); ++n) {
      std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(n));
      // decode_save is needed here: read_save refuses the rich file even when it is whole, so its
      // refusal would say nothing about the cut.
      auto r = decode_save(cut);
      ASSERT_FALSE(r) << name << " cut at " << n;
      EXPECT_FALSE(r.error().message.empty());
    }
    for (size_t i = 0; i < good.size(); ++i) {
      // These bits change a byte by 1, 8 or 128; the last is also the sign bit in the top byte of
      // a number.
      for (int bit : {0, 3, 7}) {
        std::vector<uint8_t> flipped = good;
        flipped[i] ^= static_cast<uint8_t>(1 << bit);
        auto r = read_save(flipped);
        // A flip inside a number or a text may still leave a usable save.
        if (r) {
          // Whatever read_save accepts must also pass the content check, even when the flip has
          // changed a value.
          EXPECT_FALSE(r.value().unusable_reason().has_value());
        } else {
          EXPECT_FALSE(r.error().message.empty());
        }
      }
    }
  }
}

TEST_F(SaveStream, OversizedLengthsInAGoodFileFailCleanly) {
  std::vector<uint8_t> good = read_bytes(fixture_path("default.dat"));
  // The stars array: ArraySinglePrimitive (15), id 6, length 121, Int32.
  const std::vector<uint8_t> stars_header = {15, 6, 0, 0, 0, 121, 0, 0, 0, 8};
  auto at = std::search(good.begin(), good.end(), stars_header.begin(), stars_header.end());
  ASSERT_NE(at, good.end());
  // The length follows the record type (1 byte) and the id (4 bytes).
  size_t length_at = static_cast<size_t>(at - good.begin()) + 5;
  // One more than the real length, then far more than the file holds, then the largest signed
  // 32-bit value, and last a pattern that is -1 when read as signed.
  for (uint32_t length : {122u, 0x10000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    std::vector<uint8_t> bad = good;
    // The length is stored lowest byte first: 122 becomes 7A 00 00 00 and 0x10000 becomes 00 00 01
    // 00.
    for (int i = 0; i < 4; ++i)
      bad[length_at + i] = static_cast<uint8_t>(length >> (8 * i));
    EXPECT_FALSE(decode_save(bad)) << length;
  }
  // The library name's length byte, claiming far more than the file holds.
  std::vector<uint8_t> bad = good;
  // The stream header takes 17 bytes, and the library's record type and id another 5, so the
  // name's length starts at offset 22, or 0x16. It is stored 7 bits to a byte, with the high bit
  // meaning that more follows. Two bytes of 0xFF therefore claim at least 16383 bytes and draw the
  // next byte into the length as well.
  bad[0x16] = 0xFF;
  bad[0x17] = 0xFF;
  EXPECT_FALSE(decode_save(bad));
}

}  // namespace
}  // namespace game
