/*
 * Builds object streams in memory with the writer and hands them to the reader, to pin down which
 * layouts it takes and which it refuses. The accepting tests walk the resulting graph by object
 * id; the refusing ones look for a part of the error message. Records go out in the order of the
 * writer's calls, and a test may leave some out, contradict earlier ones or add raw bytes, which
 * is how the broken streams are made. The last two tests aim at limits on nesting and on array
 * values added together.
 */
#include "game/persistence/nrbf/reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/persistence/nrbf/writer.h"

namespace game::nrbf {
namespace {

const std::vector<MemberInfo> kListMembers = {
    {"_items", TypeInfo::of(BinaryType::StringArray)},
    {"_size", TypeInfo::of_primitive(PrimitiveType::Int32)},
};

// A class "Holder" in library 7 with one member "list" of a platform class.
void holder(Writer& w, int32_t holder_id, int32_t library_id = 7) {
  // The library is declared before the class that names it, since a class of an undeclared library
  // is refused. The value of "list" is not written here: the caller must write that record next.
  w.library(library_id, "Lib");
  const MemberInfo members[] = {{"list", TypeInfo::of_system_class("List")}};
  w.class_with_members_and_types(holder_id, "Holder", members, library_id);
}

// Follows a value to the text it refers to. A null, a missing object or one of another kind gives
// a marker in angle brackets, so a comparison fails with a readable message instead of a crash.
std::string text_at(const ObjectGraph& g, const Value& v) {
  if (v.is_null()) return "<null>";
  const auto* s = g.find_as<StringObject>(v.reference);
  return s ? s->text : "<not a text>";
}

// A stream that loads gives "<ok>", which contains none of the message parts looked for, so a
// broken stream that is accepted fails its case too.
std::string error_of(const std::vector<uint8_t>& bytes) {
  auto r = read_stream(bytes);
  return r ? std::string("<ok>") : r.error().message;
}

// Ids far apart and out of order, the list referred to before it appears, one text shared
// by two entries, all three null records and trailing bytes after the end.
TEST(NrbfReader, TakesAnyConformingLayout) {
  Writer w;
  w.header(900);
  holder(w, 900);
  w.member_reference(40);  // the list comes later
  const MemberInfo list_members[] = {kListMembers[0], kListMembers[1]};
  w.system_class_with_members_and_types(40, "List", list_members);
  // Values follow in the order the members were declared: the array for _items, then 3 for _size.
  // That size need not match the array's 300 entries.
  w.member_reference(5);
  w.int32(3);
  // The records below must fill exactly 300 entries: two for the shared text, 1 + 2 + 290 = 293
  // nulls at 2 to 294, "D1^" at 295 and four nulls at 296 to 299.
  w.array_single_string(5, 300);
  w.object_string(77, "A2^");
  w.member_reference(77);
  w.object_null();
  w.null_run(2);    // ObjectNullMultiple256
  w.null_run(290);  // ObjectNullMultiple
  w.object_string(3, "D1^");
  w.null_run(4);
  w.message_end();
  w.raw_text("old tail from an earlier, longer file");

  auto r = read_stream(w.bytes());
  ASSERT_TRUE(r) << r.error().message;
  const ObjectGraph& g = r.value();
  EXPECT_EQ(g.root_id, 900);
  const auto* list = g.find_as<ClassObject>(40);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->member("_size")->value.primitive.as_int32(), 3);
  const auto* items = g.find_as<ArrayObject>(5);
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->elements.size(), 300u);
  EXPECT_EQ(text_at(g, items->elements[0]), "A2^");
  EXPECT_EQ(text_at(g, items->elements[1]), "A2^");
  // Equal texts could also come from two copies; equal references show that both entries share one
  // object.
  EXPECT_EQ(items->elements[0].reference, items->elements[1].reference);
  for (size_t i = 2; i < 295; ++i)
    EXPECT_TRUE(items->elements[i].is_null()) << i;
  EXPECT_EQ(text_at(g, items->elements[295]), "D1^");
  EXPECT_TRUE(items->elements[299].is_null());
}

TEST(NrbfReader, ReadsRectangularArraysAndPrimitives) {
  Writer w;
  w.header(1);
  w.library(2, "Lib");
  const MemberInfo members[] = {{"n", TypeInfo::of_primitive(PrimitiveType::Int64)},
                                {"flag", TypeInfo::of_primitive(PrimitiveType::Boolean)},
                                {"grid", TypeInfo::of_system_class("System.String[,]")},
                                {"stars", TypeInfo::of_primitive_array(PrimitiveType::Int32)}};
  w.class_with_members_and_types(1, "R", members, 2);
  // All eight bytes differ, so a wrong byte order or a cut to 32 bits would change the result.
  w.primitive({PrimitiveType::Int64, 0x0102030405060708ull});
  w.boolean(true);
  const int32_t lengths[] = {2, 3};
  // The array itself stands where the value of "grid" is due, with no reference before it. "stars"
  // takes the other way: a reference to object 6, which is written afterwards.
  w.binary_array(3, BinaryArrayType::Rectangular, lengths, TypeInfo::of(BinaryType::String));
  w.object_string(4, "a");
  w.object_null();
  w.object_null();
  w.member_reference(4);
  w.object_string(5, "b");
  w.object_null();
  w.member_reference(6);
  w.array_single_primitive(6, PrimitiveType::Int32, 2);
  w.int32(-1);
  w.int32(3);
  w.message_end();

  auto r = read_stream(w.bytes());
  ASSERT_TRUE(r) << r.error().message;
  const ObjectGraph& g = r.value();
  const auto* root = std::get_if<ClassObject>(g.root());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->member("n")->value.primitive.bits, 0x0102030405060708ull);
  EXPECT_TRUE(root->member("flag")->value.primitive.as_bool());
  const auto* grid = g.find_as<ArrayObject>(3);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->lengths, (std::vector<int32_t>{2, 3}));
  // Entries lie row by row, so row 1, column 0 of the 2 by 3 grid is 1 * 3 + 0 = 3, and column 1
  // is 4. Entry 3 was written as a reference back to text 4.
  EXPECT_EQ(text_at(g, grid->elements[3]), "a");
  EXPECT_EQ(text_at(g, grid->elements[4]), "b");
  EXPECT_EQ(g.find_as<ArrayObject>(6)->elements[0].primitive.as_int32(), -1);
}

// Builds a small valid stream and lets a case spoil one part of it.
struct Spoil {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* expected;  // part of the error message
};

// The body is a plain function pointer, so the lambdas in the table cannot capture anything. The
// header names object 1 as the root, and ending the message is left to the body, because some
// cases must break off before it.
std::vector<uint8_t> stream(void (*body)(Writer&)) {
  Writer w;
  w.header(1);
  body(w);
  return w.take();
}

TEST(NrbfReader, RefusesMalformedStreamsWithAClearError) {
  std::vector<Spoil> cases = {
      {"empty", {}, "ends early"},
      {"not a stream", {0x42, 1, 2, 3}, "not an object stream"},
      {"no message end", stream([](Writer& w) { w.object_string(1, "x"); }), "ends early"},
      {"unknown record", stream([](Writer& w) { w.raw_byte(21); }), "unexpected record type 21"},
      {"class with id record", stream([](Writer& w) { w.raw_byte(1); }), "unexpected"},
      {"missing root", stream([](Writer& w) {
         // The stream is whole, but its only object is 2 while the header names 1 as the root.
         w.object_string(2, "x");
         w.message_end();
       }),
       "root object missing"},
      {"duplicate id", stream([](Writer& w) {
         w.object_string(1, "x");
         w.object_string(1, "y");
         w.message_end();
       }),
       "used twice"},
      {"dangling reference", stream([](Writer& w) {
         holder(w, 1);
         w.member_reference(99);
         w.message_end();
       }),
       "missing object 99"},
      {"reference to itself", stream([](Writer& w) {
         holder(w, 1);
         w.member_reference(1);
         w.message_end();
       }),
       "cycle"},
      {"two objects in a cycle", stream([](Writer& w) {
         w.library(7, "Lib");
         const MemberInfo m[] = {{"next", TypeInfo::of(BinaryType::Object)}};
         w.class_with_members_and_types(1, "Node", m, 7);
         // Points forward to an object not yet written, which is allowed in itself; only the
         // second class's reference back to 1 closes the cycle.
         w.member_reference(2);
         w.class_with_members_and_types(2, "Node", m, 7);
         w.member_reference(1);
         w.message_end();
       }),
       "cycle"},
      {"class of an unknown library", stream([](Writer& w) {
         const MemberInfo m[] = {{"x", TypeInfo::of_primitive(PrimitiveType::Int32)}};
         w.class_with_members_and_types(1, "C", m, 5);
         w.int32(0);
         w.message_end();
       }),
       "unknown library"},
      {"text length beyond the data", stream([](Writer& w) {
         // Written raw to give a text record a false length. Lengths hold seven bits a byte, low
         // bits first, and a set top bit means that another byte follows: 0xFF, 0xFF, 0x7F make 21
         // set bits, or 2097151.
         w.raw_byte(6);
         w.int32(1);
         w.raw_byte(0xFF);
         w.raw_byte(0xFF);
         w.raw_byte(0x7F);  // two million bytes claimed
       }),
       "too long"},
      {"text longer than the data", stream([](Writer& w) {
         w.raw_byte(6);
         w.int32(1);
         // Claims 16 bytes and gives one. Unlike the far larger claim above, this is reported as
         // an early end.
         w.raw_byte(0x10);
         w.raw_byte('x');
       }),
       "ends early"},
      {"text length of six bytes", stream([](Writer& w) {
         w.raw_byte(6);
         w.int32(1);
         // Five bytes of seven bits already cover a 32-bit length, yet the fifth still says that
         // another follows.
         for (int i = 0; i < 5; ++i)
           w.raw_byte(0xFF);
         w.raw_byte(0x01);
       }),
       "out of range"},
      {"array length beyond any limit",
       stream([](Writer& w) { w.array_single_string(1, 0x7FFFFFFF); }), "too large"},
      {"negative array length", stream([](Writer& w) { w.array_single_string(1, -5); }),
       "negative"},
      {"primitive array longer than the data", stream([](Writer& w) {
         // 1000 values of four bytes would need 4000 bytes, and only four follow.
         w.array_single_primitive(1, PrimitiveType::Int32, 1000);
         w.int32(1);
       }),
       "ends early"},
      {"null run beyond the array", stream([](Writer& w) {
         w.array_single_string(1, 3);
         // One null more than the three entries, the smallest run that goes too far.
         w.null_run(4);
         w.message_end();
       }),
       "beyond the end"},
      {"null run in a member", stream([](Writer& w) {
         holder(w, 1);
         w.null_run(3);
         w.message_end();
       }),
       "outside an array"},
      {"member count beyond any limit", stream([](Writer& w) {
         w.raw_byte(4);
         w.int32(1);
         w.raw_text("C");
         // No member names follow, so the count alone must lead to the refusal.
         w.int32(1 << 30);
       }),
       "too large"},
      {"text where a class belongs", stream([](Writer& w) {
         holder(w, 1);
         w.object_string(2, "x");
         w.message_end();
       }),
       "for a value"},
      {"boolean of 2", stream([](Writer& w) {
         w.library(2, "Lib");
         const MemberInfo m[] = {{"b", TypeInfo::of_primitive(PrimitiveType::Boolean)}};
         w.class_with_members_and_types(1, "C", m, 2);
         w.raw_byte(2);
         w.message_end();
       }),
       "neither 0 nor 1"},
      {"decimal primitive",
       stream([](Writer& w) { w.array_single_primitive(1, PrimitiveType::Decimal, 1); }),
       "unsupported primitive"},
      {"offset array type", stream([](Writer& w) {
         w.raw_byte(7);
         w.int32(1);
         w.raw_byte(3);
       }),
       "unsupported array type"},
  };
  // All cases share this one expectation, so the name and the whole message are printed to tell
  // which one failed.
  for (const auto& c : cases)
    EXPECT_NE(error_of(c.bytes).find(c.expected), std::string::npos)
        << c.name << ": " << error_of(c.bytes);
}

TEST(NrbfReader, RefusesNestingBeyondTheLimitWithoutRecursingOn) {
  Writer w;
  w.header(1);
  w.library(2, "Lib");
  const MemberInfo m[] = {{"next", TypeInfo::of(BinaryType::Object)}};
  // Each class stands where the "next" value of the one before is due, so the records nest 10000
  // deep without a single reference. The null after the loop closes the innermost.
  for (int i = 1; i <= 10000; ++i)
    w.class_with_members_and_types(i, "Node", m, 2);
  w.object_null();
  w.message_end();
  EXPECT_NE(error_of(w.bytes()).find("nested too deeply"), std::string::npos);
}

// Many short null runs could claim a huge number of entries from a few bytes.
TEST(NrbfReader, BoundsTheValuesOfAllArraysTogether) {
  Writer w;
  w.header(1);
  // Each round claims 524288 entries with two short records, and 20 rounds come to 10485760. The
  // message expected differs from the "too large" of a single array, so it is the sum that must be
  // refused.
  for (int i = 1; i <= 20; ++i) {
    w.array_single_string(i, 1 << 19);
    w.null_run(1 << 19);
  }
  w.message_end();
  EXPECT_NE(error_of(w.bytes()).find("too many values"), std::string::npos);
}

}  // namespace
}  // namespace game::nrbf
