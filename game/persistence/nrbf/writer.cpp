/*
 * Builds a binary record stream by appending to one shared buffer, out_, so the order of calls is
 * the order of the bytes. Record methods put a type byte first, then their fields through int32()
 * and raw_text(). Both class records describe their fields through members(), which shares
 * additional_info() with binary_array(). Ids, counts and the sequence of records are written as
 * given, so the caller has to keep them consistent.
 */
#include "game/persistence/nrbf/writer.h"

namespace game::nrbf {

void Writer::int32(int32_t value) {
  // Unsigned, so that the shifts work on plain bits. The low byte goes first: 258 becomes 02 01 00
  // 00, and -1 becomes FF FF FF FF.
  auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i)
    out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void Writer::boolean(bool value) {
  out_.push_back(value ? 1 : 0);
}

// Writes the low bytes of value.bits, as many as the type takes, with no type byte. A reader must
// already know the type from the member metadata or the array header.
void Writer::primitive(Primitive value) {
  size_t size = primitive_size(value.type);
  for (size_t i = 0; i < size; ++i)
    out_.push_back(static_cast<uint8_t>(value.bits >> (8 * i)));
}

void Writer::raw_text(std::string_view text) {
  auto length = static_cast<uint32_t>(text.size());
  // The length in bytes, not characters, goes out seven bits at a time, low group first, with the
  // high bit set while more follow: 300 becomes AC 02. Testing at the end lets empty text still
  // write its single 0 byte.
  do {
    uint8_t b = length & 0x7F;
    length >>= 7;
    if (length) b |= 0x80;
    out_.push_back(b);
  } while (length);
  out_.insert(out_.end(), text.begin(), text.end());
}

void Writer::header(int32_t root_id, int32_t header_id) {
  record(RecordType::SerializedStreamHeader);
  int32(root_id);
  int32(header_id);
  int32(1);
  int32(0);
}

void Writer::library(int32_t library_id, std::string_view name) {
  record(RecordType::BinaryLibrary);
  int32(library_id);
  raw_text(name);
}

// Three passes, because the stream groups by kind and not by member: for A and B it holds both
// names, then both type bytes, then both additional infos. Merging the loops would break the
// layout.
void Writer::members(std::span<const MemberInfo> list) {
  int32(static_cast<int32_t>(list.size()));
  for (const auto& m : list)
    raw_text(m.name);
  for (const auto& m : list)
    out_.push_back(static_cast<uint8_t>(m.type.binary_type));
  for (const auto& m : list)
    additional_info(m.type);
}

void Writer::additional_info(const TypeInfo& type) {
  switch (type.binary_type) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      out_.push_back(static_cast<uint8_t>(type.primitive));
      break;
    case BinaryType::SystemClass:
      raw_text(type.class_name);
      break;
    case BinaryType::Class:
      raw_text(type.class_name);
      int32(type.library_id);
      break;
    // The other types add no bytes here; their type byte says it all.
    default:
      break;
  }
}

void Writer::class_with_members_and_types(int32_t object_id, std::string_view class_name,
                                          std::span<const MemberInfo> list, int32_t library_id) {
  record(RecordType::ClassWithMembersAndTypes);
  int32(object_id);
  raw_text(class_name);
  members(list);
  // The library id comes after the member metadata, not beside the class name; a system class
  // record has none.
  int32(library_id);
}

void Writer::system_class_with_members_and_types(int32_t object_id, std::string_view class_name,
                                                 std::span<const MemberInfo> list) {
  record(RecordType::SystemClassWithMembersAndTypes);
  int32(object_id);
  raw_text(class_name);
  members(list);
}

void Writer::object_string(int32_t object_id, std::string_view text) {
  record(RecordType::BinaryObjectString);
  int32(object_id);
  raw_text(text);
}

void Writer::member_reference(int32_t object_id) {
  record(RecordType::MemberReference);
  int32(object_id);
}

void Writer::object_null() {
  record(RecordType::ObjectNull);
}

void Writer::null_run(int32_t count) {
  // An empty or negative run writes no record at all.
  if (count <= 0) return;
  if (count == 1) {
    object_null();
  } else if (count <= 255) {
    record(RecordType::ObjectNullMultiple256);
    // The count has a single byte here, hence the limit: 255 nulls take two bytes, 256 take five.
    out_.push_back(static_cast<uint8_t>(count));
  } else {
    record(RecordType::ObjectNullMultiple);
    int32(count);
  }
}

void Writer::array_single_primitive(int32_t object_id, PrimitiveType type, int32_t length) {
  record(RecordType::ArraySinglePrimitive);
  int32(object_id);
  int32(length);
  out_.push_back(static_cast<uint8_t>(type));
}

void Writer::array_single_string(int32_t object_id, int32_t length) {
  record(RecordType::ArraySingleString);
  int32(object_id);
  int32(length);
}

void Writer::binary_array(int32_t object_id, BinaryArrayType array_type,
                          std::span<const int32_t> lengths, const TypeInfo& element) {
  record(RecordType::BinaryArray);
  int32(object_id);
  out_.push_back(static_cast<uint8_t>(array_type));
  // The number of dimensions comes from lengths: a 2 by 3 grid writes 2, then 2 and 3.
  int32(static_cast<int32_t>(lengths.size()));
  for (int32_t l : lengths)
    int32(l);
  out_.push_back(static_cast<uint8_t>(element.binary_type));
  additional_info(element);
}

void Writer::message_end() {
  record(RecordType::MessageEnd);
}

}  // namespace game::nrbf
